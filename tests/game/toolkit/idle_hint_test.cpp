// The hand comes back after a few idle seconds while its item can still be dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"
#include "game/toolkit/register.h"
#include "tests/testkit/testkit.h"

namespace {

// Each world starts with a hint already given and hidden again, so the idle wait begins when the
// constructor returns and the tests can count seconds from there.
struct IdleHintWorld : testkit::TestWorld {
    IdleHintWorld() {
        registerToolkitClasses();
        // Later has a beginDrag listener and Item has none, so Later is the one the nudge test can
        // treat as a draggable item out of turn. Hand does not take raycasts, which keeps it from
        // covering the item it rests on.
        load(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                   {"name": "Item", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}]},
                   {"name": "Later", "rect": {"anchoredPosition": [-500, 0], "size": [200, 200]},
                    "components": [{"type": "Image"}, {"type": "EventTrigger", "beginDrag": [
                      {"target": "Canvas/Later", "component": "Image", "method": "SetNativeSize"}]}]},
                   {"name": "Bowl", "rect": {"anchoredPosition": [500, 0], "size": [300, 200]}, "components": [{"type": "Image"}]},
                   {"name": "Hand", "active": false, "rect": {"size": [200, 200]}, "components": [{"type": "Image", "raycastTarget": false}]}]}])");
        // Hand starts inactive, so it is reached through its parent's transform.
        hand = world().find("Canvas").get()->transform().find("Hand");
        // Showing the hint is what records the hand, item and target; without this call there
        // would be no last hint to bring back.
        ExtensionMethods::arrowhandAnim(hand, obj("Canvas/Item").ref(), obj("Canvas/Bowl").ref(), 1);
        ExtensionMethods::HideHand(hand);  // as a step does when the drag begins
    }
    bool handShown() { return hand->activeInHierarchy(); }
    engine::ObjectRef hand;
};

TEST(IdleHint, TheLastHintReturnsAfterSixIdleSeconds) {
    IdleHintWorld w;
    // 5.9 seconds and then 6.1 in total bracket the six-second wait from both sides.
    w.seconds(5.9f);
    EXPECT_FALSE(w.handShown());
    w.seconds(0.2f);
    EXPECT_TRUE(w.handShown());
}

TEST(IdleHint, ATouchRestartsTheWaitAndAnItemThatCannotBeDraggedGetsNoHint) {
    IdleHintWorld w;
    w.seconds(4);
    auto& in = w.world().system<engine::InputSystem>();
    // The touch comes at 4 seconds and ends at 5. Four seconds later the world is 9 seconds old
    // but idle for just 4, so the hand stays away; 2.1 more make 6.1 idle seconds and it returns.
    in.pointerDown({100, 100});
    w.seconds(1);
    in.pointerUp({100, 100});
    w.seconds(4);
    EXPECT_FALSE(w.handShown()) << "the wait starts again after the touch";
    w.seconds(2.1f);
    EXPECT_TRUE(w.handShown());

    IdleHintWorld accepted;
    // Ten seconds is well past the wait, so it is the item's disabled dragging that holds the hint
    // back.
    ExtensionMethods::EnableDrag(accepted.obj("Canvas/Item").ref(), false);
    accepted.seconds(10);
    EXPECT_FALSE(accepted.handShown());
}

TEST(IdleHint, NoHintOnceTheStepAsksForNothingOrItsItemIsScaledAway) {
    IdleHintWorld over;
    HintRecord::finished();  // the step is done
    over.seconds(10);
    EXPECT_FALSE(over.handShown());
    EXPECT_FALSE(over.world().system<HintRecord>().pending());

    IdleHintWorld shrunk;  // popped out, as a finished group is
    // The item stays active and enabled here; a scale of zero alone must be enough to suppress the
    // hint.
    shrunk.obj("Canvas/Item").transform().setLocalScale({0, 0, 0});
    shrunk.seconds(10);
    EXPECT_FALSE(shrunk.handShown());
}

TEST(IdleHint, AnItemPressedOutOfTurnWigglesSaysNotNowAndTheHandShowsTheRightOne) {
    IdleHintWorld w;
    int sounds = 0;
    HintRecord::nudgeSound = [&] { ++sounds; };
    engine::ObjectRef later = w.obj("Canvas/Later").ref();
    ExtensionMethods::EnableDrag(later, false);  // not its turn: deaf to the finger
    auto& in = w.world().system<engine::InputSystem>();
    engine::Vec2 at = in.screenPointOf(*later);
    in.pointerDown(at);
    w.frames(2);
    in.pointerUp(at);
    w.frames(1);

    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(w.handShown()) << "the hand goes to the item asked for at once";
    EXPECT_EQ(w.world().system<HintRecord>().item, w.obj("Canvas/Item").ref());
    w.seconds(0.2f);
    EXPECT_NE(later->transform().localEulerAngles().z, 0.0f) << "it wiggles";
    w.seconds(0.4f);
    EXPECT_NEAR(later->transform().localEulerAngles().z, 0.0f, 1e-4f) << "and ends where it was";
    EXPECT_TRUE(w.log().has("hint: not now for Canvas/Later"));

    // A press on nothing at all is no nudge.
    in.pointerDown({5, 5});
    w.frames(2);
    in.pointerUp({5, 5});
    w.frames(1);
    EXPECT_EQ(sounds, 1);
    HintRecord::nudgeSound = nullptr;
}

// A real drag out of turn, as a mouse gives it: the item leans over in the very frame the press
// is refused, keeps wobbling while the finger slides on, and is at rest where it was after.
TEST(IdleHint, AnItemDraggedOutOfTurnIsTurnedAtOnceAndWhileTheFingerStays) {
    IdleHintWorld w;
    engine::Object& later = w.obj("Canvas/Later");
    ExtensionMethods::EnableDrag(later.ref(), false);
    auto& in = w.world().system<engine::InputSystem>();
    const engine::Vec2 at = in.screenPointOf(later), rest = at;
    auto turn = [&] { return std::fabs(later.transform().localEulerAngles().z); };
    in.pointerDown(at);
    w.frames(1);
    EXPECT_GT(turn(), 10) << "turned at the moment the drag is refused";
    float widest = 0;
    for (int i = 1; i <= 20; ++i) {  // twenty small moves, a few frames each, over two seconds
        in.pointerMove(at + engine::Vec2{2.0f * float(i), 1.0f * float(i)});
        for (int f = 0; f < 6; ++f) {
            w.frames(1);
            if (i > 12) widest = std::max(widest, turn());
        }
    }
    EXPECT_GT(widest, 10) << "still wobbling well after one wobble's length";
    in.pointerUp(at + engine::Vec2{40, 20});
    w.seconds(0.7f);
    EXPECT_NEAR(turn(), 0, 1e-4f);
    EXPECT_EQ(w.screenOf("Canvas/Later"), rest) << "not dragged away";
}

}  // namespace
