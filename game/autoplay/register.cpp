#include "game/autoplay/register.h"

#include "game/autoplay/scene_link.h"
#include "game/autoplay/way_on.h"

void registerAutoplayClasses() {
    engine::ClassDB::add<WayOn>();
    engine::ClassDB::add<SceneLink>();
}
