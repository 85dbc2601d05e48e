/*
 * One call runs the five registrations in a fixed order, engine first and framework modules last;
 * run makes it before it builds a world.
 */
#include "app/register_all.h"

#include "adsdk/ad_view.h"
#include "app/demo_components.h"
#include "engine/setup/register_engine.h"
#include "game/register_game.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace app {

void registerAllClasses() {
    engine::registerEngineClasses();
    adsdk::registerAdsdkClasses();
    registerDemoClasses();
    registerGameClasses();
    Orvane::LoadFrameworkModules();  // the framework's services and scene components
}

}  // namespace app
