#include "game/steps/register.h"

#include "game/steps/knife_cut.h"
#include "game/steps/mixing_manager.h"

void registerStepsClasses() {
    engine::ClassDB::add<MixingManager>();
    engine::ClassDB::add<KnifeCut>();
}
