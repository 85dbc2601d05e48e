// The hand on the way on: on every screen a child meets, six idle seconds bring the hand onto the
// control that leads on, a touch takes it away and starts the wait again, and a step's own
// request keeps it away while the child can reach what the step asks for.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/screen.h"
#include "game/menus/parents_corner.h"
#include "game/toolkit/hint_record.h"
#include "game/toolkit/way_on_hand.h"
#include "tests/game/game_world.h"

namespace {

using gametest::GameWorld;

WayOnHand& idleHand(GameWorld& w) { return w.world().system<WayOnHand>(); }

// The path of the way on the hand shows, "" while it is hidden; and the hand on the screen over it
// (over `pointedAt` when the way on names another control to point at).
std::string handOn(GameWorld& w, const std::string& pointedAt = "") {
    WayOnHand& h = idleHand(w);
    engine::Object* on = h.shownOn().get();
    if (!on) return "";
    engine::Object* hand = h.hand().get();
    EXPECT_TRUE(hand && hand->activeInHierarchy());
    if (!hand) return on->path();
    engine::Vec2 at = engine::screenContext(w.world()).toScreen(hand->transform().position());
    engine::Vec2 want = w.screenOf(pointedAt.empty() ? on->path() : pointedAt);
    EXPECT_NEAR(at.x, want.x, 2) << on->path();
    EXPECT_NEAR(at.y, want.y, 0.05f * 1080) << on->path();  // it taps: lifts a little and comes down
    return on->path();
}

void tapNothing(GameWorld& w, engine::Vec2 at) {
    auto& in = w.world().system<engine::InputSystem>();
    in.pointerDown(at);
    w.frames(1);
    in.pointerUp(at);
    w.frames(1);
}

TEST(WayOnHand, IdleSecondsBringTheHandOntoEachScreensWayOn) {
    const std::string decor = "Canvas/Play/Stage/Decor/";
    struct Case {
        std::string scene;
        std::function<void(GameWorld&)> meet;  // how the child gets to the screen ({} for nothing)
        std::string wayOn;
        std::string pointedAt = "";  // where the hand is, when not on the way on itself
    } cases[] = {
        {"Home", {}, "Canvas/Play"},
        {"Menu", {}, "Canvas/Dishes/Dish0"},
        {"BookMenu", {}, "Canvas/Books/Book0/Cook"},
        {"Home", [](GameWorld& w) { w.backKey(); }, "ExitDialog/Panel/No"},
        {"Menu", [](GameWorld& w) { w.click("SettingPanel/SettingsBtn"); }, "SettingPanel/Mask",
         "SettingPanel/SettingsBtn"},
        {"NoodlesDecor",
         [&](GameWorld& w) {
             w.obj("Canvas/Play/Stage/Decor").transform().find("DoneBtn")->setActive(true);
             w.click(decor + "DoneBtn");
         },
         decor + "WellDone/Menu"},
        // The grown-ups' corner: the gate's close button, the parents' screen's, "keep all".
        {"Home",
         [](GameWorld& w) {
             w.click("SettingPanel/SettingsBtn");
             w.seconds(0.8f);
             w.click("SettingPanel/Bar/GrownUps");
         },
         "SettingPanel/Gate/Close"},
        {"Menu", [](GameWorld& w) { w.comp<ParentsCorner>("SettingPanel").Open(); }, "SettingPanel/Parents/Close"},
        {"Menu",
         [](GameWorld& w) {
             w.comp<ParentsCorner>("SettingPanel").Open();
             w.click("SettingPanel/Parents/Panel/StartOver");
         },
         "SettingPanel/Parents/Confirm/Panel/No"},
        // A step asking for a drag, under the quit dialog: the way back out of the dialog.
        {"ItalienPastaStep1", [](GameWorld& w) { w.backKey(); }, "ExitDialog/Panel/No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " -> " + c.wayOn);
        GameWorld w;
        ASSERT_TRUE(w.scenes().loadSceneNow(c.scene));
        w.seconds(0.5f);
        if (c.meet) c.meet(w);
        w.seconds(1);
        EXPECT_EQ(handOn(w), "");
        w.seconds(WayOnHand::kIdleSeconds);
        EXPECT_EQ(handOn(w, c.pointedAt), c.wayOn);
        w.seconds(2);
        EXPECT_EQ(handOn(w, c.pointedAt), c.wayOn) << "the hand stays while the child is idle";
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
}

TEST(WayOnHand, ATouchHidesTheHandAndStartsTheWaitAgain) {
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
    w.seconds(WayOnHand::kIdleSeconds + 0.5f);
    ASSERT_EQ(handOn(w), "Canvas/Play");

    tapNothing(w, {960, 1040});  // the cupboards under the table: nothing to press
    EXPECT_EQ(handOn(w), "");
    EXPECT_FALSE(idleHand(w).hand()->activeInHierarchy());
    w.seconds(WayOnHand::kIdleSeconds - 1);
    EXPECT_EQ(handOn(w), "") << "the wait starts again from the touch";
    w.seconds(1.5f);
    EXPECT_EQ(handOn(w), "Canvas/Play");
}

TEST(WayOnHand, AButtonThatPopsUpGetsItsOwnIdleSeconds) {
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
    w.obj("Canvas/Play").setActive(false);  // as a next button waits while its step plays out
    w.seconds(WayOnHand::kIdleSeconds + 2);
    w.obj("Canvas").transform().find("Play")->setActive(true);
    w.seconds(WayOnHand::kIdleSeconds - 1);
    EXPECT_EQ(handOn(w), "") << "the child gets a moment to find the new button";
    w.seconds(1.5f);
    EXPECT_EQ(handOn(w), "Canvas/Play");
}

TEST(WayOnHand, ANewSceneLoadedWhileTheHandShowsMovesItToThatScenesWayOn) {
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
    w.seconds(WayOnHand::kIdleSeconds + 0.5f);
    ASSERT_EQ(handOn(w), "Canvas/Play");
    ASSERT_TRUE(w.scenes().loadSceneNow("Menu"));
    w.frames(2);
    EXPECT_EQ(handOn(w), "Canvas/Dishes/Dish0") << "not left where the play button was";
}

TEST(WayOnHand, AStepsOwnRequestInReachKeepsItsOwnHand) {
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("ItalienPastaStep1"));
    w.seconds(2);
    HintRecord& hint = w.world().system<HintRecord>();
    ASSERT_TRUE(hint.pending());
    w.dragTo(hint.item->path(), {200, 980});  // a wrong drop: the step's hand goes until idle again
    w.seconds(WayOnHand::kIdleSeconds + 2);
    EXPECT_TRUE(hint.running()) << "the step's own hand is back";
    EXPECT_EQ(handOn(w), "");
}

}  // namespace
