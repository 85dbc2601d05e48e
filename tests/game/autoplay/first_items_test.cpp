// A child never waits at an empty table: in every mixing scene the first items are on show (popping
// in) within half a second of the scene's start.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/steps/mixing_manager.h"
#include "game/steps/new_mixing_manager.h"
#include "tests/game/game_world.h"

namespace {

bool startsByItself(const MixingManager& m) { return m.isOnStart; }
bool startsByItself(const NewMixingManager&) { return true; }

template <class Step>
bool startsByItself(engine::World& world) {
    for (Step* step : world.findAll<Step>())
        if (startsByItself(*step)) return true;
    return false;
}

template <class Step>
bool someItemShown(engine::World& world) {
    for (Step* step : world.findAll<Step>())
        for (const engine::ObjectRef& item : step->TableItems)
            if (item && item->activeInHierarchy() && std::fabs(item->transform().localScale().x) > 0.2f) return true;
    return false;
}

TEST(FirstItems, EveryMixingSceneShowsItsFirstItemsWithinHalfASecond) {
    gametest::GameWorld w;
    int mixingScenes = 0;
    for (const std::string& scene : w.scenes().buildList()) {
        ASSERT_TRUE(w.scenes().loadSceneNow(scene));
        // A mixing part that the scene starts later (after another step) has its own moment.
        if (!startsByItself<MixingManager>(w.world()) && !startsByItself<NewMixingManager>(w.world())) continue;
        ++mixingScenes;
        w.seconds(0.5f);
        EXPECT_TRUE(someItemShown<MixingManager>(w.world()) || someItemShown<NewMixingManager>(w.world()))
            << scene << ": the table is still empty half a second in";
    }
    EXPECT_GT(mixingScenes, 0);
}

}  // namespace
