// Pointer routing: what the pointer hits, and which handlers get which events in which order.
#include "tests/engine/input/input_test.h"

#include "engine/core/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/overlay.h"

using engine::Vec2;
using inputtest::journal;
using inputtest::kRecorder;
using uitest::image;

namespace {
using Journal = std::vector<std::string>;
}

class HitTest : public inputtest::PointerTest {};

TEST_F(HitTest, TopmostTargetInDrawingOrder) {
    load(
        image("A", 0, 0, 200, 200, "", R"(, "children": [)" + image("Child", -50, 0, 50, 50) + "]") + "," +
        image("B", 50, 0, 100, 100) + "," +
        // Under things that do not take the pointer.
        image("D", -300, 0, 100, 100) + "," +
        R"({"name": "C", "rect": {"anchoredPosition": [-300, 0]}, "components": [{"type": "Image", "raycastTarget": false}]},)" +
        image("F", 300, 300, 100, 100) + "," +
        R"({"name": "E", "rect": {"anchoredPosition": [300, 300]}, "components": [{"type": "Text", "text": "label"}]},)" +
        image("H", 300, -300, 100, 100) + "," +
        R"({"name": "Blocked", "rect": {}, "components": [{"type": "CanvasGroup", "blocksRaycasts": false}],
             "children": [)" +
        image("G", 300, -300, 100, 100) + "]}," + image("I", 0, 300, 100, 100) + "," +
        image("Off", 0, 300, 100, 100, "", R"(, "active": false)") + "," +
        image("R", -300, 300, 100, 100, "", R"(, "transform": {"rotation": [0, 0, 45]})"));

    struct Case {
        Vec2 canvasPoint;
        const char* expected;
    };
    const Case cases[] = {
        {{60, 0}, "B"},       // the later sibling is on top
        {{-50, 0}, "Child"},  // a child is drawn over its parent
        {{-90, 0}, "A"},
        {{-300, 0}, "D"},                 // through an image that is not a raycast target
        {{300, 300}, "F"},                // through a label
        {{300, -300}, "H"},               // through a group that lets the pointer pass
        {{0, 300}, "I"},                  // through an inactive object
        {{-300 + 60, 300}, "R"},          // inside the turned square, outside its unturned outline
        {{-300 + 45, 300 + 45}, "none"},  // the other way round
        {{900, 500}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitName(at(c.canvasPoint.x, c.canvasPoint.y)), c.expected)
            << c.canvasPoint.x << "," << c.canvasPoint.y;

    // Switching the group back on makes G take the pointer again.
    tw.comp<engine::CanvasGroup>("Canvas/Blocked").blocksRaycasts = true;
    EXPECT_EQ(hitName(at(300, -300)), "G");
}

TEST_F(HitTest, ScreenPointOfRectangleCentreOrPosition) {
    tw.load(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                {"name": "World", "transform": {"position": [1, 1, 0]}},
                {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                  {"name": "Corner", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                              "sizeDelta": [200, 100]}}]}])");
    Vec2 world = input().screenPointOf(tw.obj("World"));
    Vec2 corner = input().screenPointOf(tw.obj("Canvas/Corner"));
    EXPECT_NEAR(world.x, 1060, 1e-3);
    EXPECT_NEAR(world.y, 440, 1e-3);
    EXPECT_NEAR(corner.x, 100, 1e-3);
    EXPECT_NEAR(corner.y, 50, 1e-3);
}

class PointerEvents : public inputtest::PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        load(image("Item", 0, 0, 100, 100, kRecorder) + "," + image("Other", 300, 0, 100, 100, kRecorder) + "," +
             R"({"name": "Parent", "rect": {"anchoredPosition": [-300, 0]}, "components": [{"type": "Recorder"}],
                 "children": [)" +
             image("Plain", 0, 0, 100, 100) + "," +
             image("Muted", 0, 100, 100, 100, R"({"type": "Recorder", "enabled": false})") + "]}");
    }
};

TEST_F(PointerEvents, DragSequenceAndNoClickAfterIt) {
    press(at(0, 0));
    move(at(5, 0));  // below the threshold: no drag yet
    EXPECT_EQ(journal(), (Journal{"Item down"}));
    EXPECT_FALSE(input().dragging());
    move(at(30, 0));
    move(at(40, 10));  // still over the item: a release here would be a click, were it not a drag
    EXPECT_TRUE(input().dragging());
    release(at(40, 10));
    EXPECT_EQ(journal(), (Journal{"Item down", "Item begin", "Item drag", "Item drag", "Item end", "Item up"}));

    auto& events = tw.comp<inputtest::Recorder>("Canvas/Item").events;
    const engine::PointerEvent& lastDrag = events[3];
    EXPECT_EQ(lastDrag.position, at(40, 10));
    EXPECT_EQ(lastDrag.pressPosition, at(0, 0));
    EXPECT_EQ(lastDrag.delta, (Vec2{10, -10}));
    EXPECT_EQ(lastDrag.pressed.get(), &tw.obj("Canvas/Item"));
    EXPECT_TRUE(lastDrag.dragging);
    EXPECT_FALSE(input().pointerPressed());
}

TEST_F(PointerEvents, ClickNeedsDownAndUpOnTheSameObjectWithoutDrag) {
    struct Case {
        const char* name;
        Vec2 down, wobble, up;
        Journal expected;
    };
    const Case cases[] = {
        {"still", at(0, 0), at(0, 0), at(0, 0), {"Item down", "Item up", "Item click"}},
        {"small wobble", at(0, 0), at(6, 5), at(4, 0), {"Item down", "Item up", "Item click"}},
        // A drag starts on the way to the other object; the release there is no click on either.
        {"released elsewhere",
         at(0, 0),
         at(150, 0),
         at(300, 0),
         {"Item down", "Item begin", "Item drag", "Item end", "Item up"}},
        // Handlers are found upwards from the object hit: the plain child's parent takes its events,
        // and so it does for a child whose own recorder is disabled.
        {"bubbles to the parent", at(-300, 0), at(-300, 0), at(-300, 0), {"Parent down", "Parent up", "Parent click"}},
        {"past a disabled handler",
         at(-300, 100),
         at(-300, 100),
         at(-300, 100),
         {"Parent down", "Parent up", "Parent click"}},
        {"nothing hit", at(800, 400), at(800, 400), at(800, 400), {}},
    };
    for (const Case& c : cases) {
        journal().clear();
        press(c.down);
        move(c.wobble);
        release(c.up);
        EXPECT_EQ(journal(), c.expected) << c.name;
    }
}

TEST_F(PointerEvents, EventsInOneFrameKeepTheirOrderAndAFailingHandlerStopsOnlyItself) {
    tw.comp<inputtest::Recorder>("Canvas/Item").throwOnDown = true;
    input().pointerDown(at(0, 0));
    input().pointerUp(at(0, 0));
    input().pointerDown(at(300, 0));  // a second press ends the first one
    input().pointerDown(at(300, 0));
    tw.frames(1);
    EXPECT_EQ(journal(), (Journal{"Item up", "Item click", "Other down", "Other up", "Other click", "Other down"}));
    EXPECT_TRUE(tw.log().has("Canvas/Item.Recorder.onPointerDown: handler failed"));
    EXPECT_TRUE(input().pointerPressed());
}

TEST_F(PointerEvents, AnObjectDestroyedWhilePressedGetsNothingMore) {
    press(at(0, 0));
    tw.world().destroy(tw.obj("Canvas/Item").ref());
    move(at(30, 0));
    release(at(30, 0));
    EXPECT_EQ(journal(), (Journal{"Item down"}));
    EXPECT_FALSE(input().pointerPressed());
}

TEST_F(PointerEvents, BackKeyIsDownForOneFrame) {
    EXPECT_FALSE(input().backKeyDown());
    input().backKey();
    tw.frames(1);
    EXPECT_TRUE(input().backKeyDown());
    tw.frames(1);
    EXPECT_FALSE(input().backKeyDown());
}

TEST_F(PointerEvents, TestKitClickAndDragGoThroughTheSameRoute) {
    tw.click("Canvas/Other");
    EXPECT_EQ(journal(), (Journal{"Other down", "Other up", "Other click"}));
    journal().clear();
    tw.drag("Canvas/Item", "Canvas/Other", 4);
    EXPECT_EQ(journal(), (Journal{"Item down", "Item begin", "Item drag", "Item drag", "Item drag", "Item drag",
                                  "Item end", "Item up"}));
    EXPECT_EQ(input().pointerPosition(), at(300, 0));
}

namespace {
// A debug overlay button over the middle of Item, drawn every frame.
class OverlayButton : public engine::Component {
    COOKLING_COMPONENT(OverlayButton, engine::Component)
    int presses = 0;
    void update() override {
        if (engine::overlay().button({935, 515, 50, 50}, "Test")) ++presses;
    }
};
COOKLING_DEFINE_COMPONENT(OverlayButton)
}  // namespace

// A press on a debug overlay button is the overlay's alone: the item under it sees no down, drag
// or click, wherever the finger goes after; a press beside the button reaches the item.
TEST_F(PointerEvents, APressTheOverlayTakesReachesNothingUnderIt) {
    auto& button = tw.obj("Canvas/Item").addComponent<OverlayButton>();
    tw.frames(1);  // the button is on show
    press(at(0, 0));
    move(at(40, 0));
    move(at(300, 0));  // dragged on over another item
    release(at(300, 0));
    EXPECT_EQ(button.presses, 1);
    EXPECT_TRUE(journal().empty()) << journal().front();

    press(at(0, 0));  // a tap
    release(at(0, 0));
    EXPECT_EQ(button.presses, 2);
    EXPECT_TRUE(journal().empty()) << journal().front();

    press(at(0, 45));  // on the item, above the button
    release(at(0, 45));
    EXPECT_EQ(journal(), (Journal{"Item down", "Item up", "Item click"}));
    EXPECT_EQ(button.presses, 2);
}
