#pragma once
// A test world that knows every class the game's own scenes use: the game's and the framework's
// (the scenes switch and load through the framework).
#include "game/register_game.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "tests/testkit/testkit.h"

namespace gametest {

struct GameClasses {
    GameClasses() {
        registerGameClasses();
        Orvane::LoadFrameworkModules();
    }
};
struct GameWorld : GameClasses, testkit::TestWorld {};

}  // namespace gametest
