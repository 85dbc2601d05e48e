// One pointing hand at a time: on every scene, idle, under the quit dialog and played by a child
// slower than the idle hand's wait, no frame draws two hint hands (a step's hand, the book's
// swipe guide, the idle hand on the way on).
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_draw.h"
#include "game/autoplay/autoplay.h"
#include "game/toolkit/way_on_hand.h"
#include "tests/game/game_world.h"
#include "tests/game/monkey.h"

namespace {

using gametest::GameWorld;

// Hands the frame draws: the hand picture, not faded out.
int handsDrawn(engine::World& world) {
    engine::DrawList list;
    engine::buildDrawList(world, list);
    int n = 0;
    for (const engine::DrawCommand& c : list.commands)
        if (c.sprite && c.sprite->path == "sprites/ui/hand.svg" && c.color.a > 0.02f) ++n;
    return n;
}

// Steps `frames` frames; "" or where two hands first showed. `beforeFrame` runs before each.
template <class F>
std::string watch(GameWorld& w, int frames, const std::string& what, F beforeFrame) {
    for (int i = 0; i < frames; ++i) {
        if (!beforeFrame()) return "";
        w.frames(1);
        if (int n = handsDrawn(w.world()); n > 1)
            return std::to_string(n) + " hands " + what + " in " + w.scenes().activeSceneName() + " at " +
                   std::to_string(w.world().time().unscaledTime) + " s";
    }
    return "";
}

// Idle, under the quit dialog, then played by a child slower than the idle hand (each action
// comes after the hand has shown) until the scene changes: "" or where two hands first showed.
std::string twoHandsOn(const std::string& scene) {
    GameWorld w;
    if (!w.scenes().loadSceneNow(scene)) return "the scene did not load";
    const int idleFrames = int((WayOnHand::kIdleSeconds + 3) * 60);
    auto always = [] { return true; };
    std::string found = watch(w, idleFrames, "while idle", always);
    if (!found.empty()) return found;
    w.backKey();  // the quit dialog over the screen, a step's hand running under it
    found = watch(w, idleFrames, "under the quit dialog", always);
    if (!found.empty()) return found;
    w.click("ExitDialog/Panel/No");

    autoplay::Options slow;
    slow.actionDelay = WayOnHand::kIdleSeconds + 1;
    slow.deadEndAfter = 60;
    autoplay::Autoplay play(w.world(), slow);
    return watch(w, 60 * 90, "while playing", [&] {
        return w.scenes().activeSceneName() == scene && play.beforeFrame() == autoplay::Autoplay::State::Running;
    });
}

TEST(OneHand, NoFrameOfAnySceneDrawsTwoHintHands) {
    std::vector<std::string> build;
    {
        GameWorld w;
        build = w.scenes().buildList();
    }
    for (const std::string& scene : build)
        EXPECT_EQ(gametest::inProcessOfItsOwn([&] { return twoHandsOn(scene); }), "") << scene;
}

}  // namespace
