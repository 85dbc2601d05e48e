/*
 * Drives draggable canvas items and pulsing buttons through simulated pointer input and checks
 * what they relay. DragScene loads an item with a CustomDrag, the CustomDragHandler that the drag
 * writes to, and a DropProbe that its scene events reach by method name. A test drags or clicks,
 * steps frames so that input and motion take effect, then reads the handler's fields, the probe's
 * records and the item's transform. The number parser gets a table of its own, and the button
 * tests build their scenes directly on ToolkitWorld.
 */
#include <cmath>
#include <optional>

#include "engine/input/input_system.h"
#include "game/toolkit/custom_button.h"
#include "game/toolkit/custom_drag.h"
#include "game/toolkit/extension_methods.h"
#include "tests/game/toolkit/toolkit_fixture.h"

using engine::Vec3;
using toolkit_test::item;
using toolkit_test::ToolkitWorld;

namespace {

// Records what an item looked like when a scene event reached it.
class DropProbe : public engine::Component {
    COOKLING_COMPONENT(DropProbe, engine::Component)
    static void reflect(engine::Reflector<DropProbe>& r) {
        // Scene text finds these methods by string, so the names here must match the "method"
        // entries in the JSON below.
        r.method("Seen", &DropProbe::Seen).method("Clicked", &DropProbe::Clicked);
    }
    int calls = 0, clicks = 0;
    std::string parent;
    Vec3 position;
    void Seen(engine::ObjectRef item) {
        ++calls;
        // Copied during the event, because the item rejoins its table in the same frame as the
        // release; a look at the item afterwards would show "Table".
        parent = item->transform().parent()->name();
        position = item->transform().position();
    }
    void Clicked() { ++clicks; }
};
COOKLING_DEFINE_COMPONENT(DropProbe)

struct DragScene : ToolkitWorld {
    // Canvas/Table holds the item `name` (first) and "Other"; listeners go to Probe.
    explicit DragScene(const std::string& name = "7", bool reset = true) {
        // Comes before loading, since the scene text names DropProbe as a component type.
        engine::ClassDB::add<DropProbe>();
        // "dynamic" makes the end event hand over the dragged item, which Seen takes as its
        // argument; Clicked takes none, so its listener goes without.
        std::string drag =
            R"({"type": "CustomDrag", "isResetPos": )" + std::string(reset ? "true" : "false") +
            R"(, "EndDrag": [{"target": "Probe", "component": "DropProbe", "method": "Seen", "dynamic": true}],
                              "pointerClick": [{"target": "Probe", "component": "DropProbe", "method": "Clicked"}]})";
        loadCanvas(R"({"name": "Table", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [600, 300]},
                       "children": [)" +
                       item(name, 100, 0, drag) + "," + item("Other", 300, 0) + "]}," + item("Target", 400, 200),
                   R"({"name": "CustomDragHandler", "components": [{"type": "CustomDragHandler"}]},
                      {"name": "Probe", "components": [{"type": "DropProbe"}]})");
        frames(1);  // CustomDrag finds the handler before its first frame
        path = "Canvas/Table/" + name;
        // The path names the item only while it sits under Table. The reference still finds it
        // after a drag has moved it under Canvas.
        item_ = obj(path).ref();
    }
    CustomDragHandler& handler() { return comp<CustomDragHandler>("CustomDragHandler"); }
    DropProbe& probe() { return comp<DropProbe>("Probe"); }
    std::string path;
    engine::ObjectRef item_;
};

}  // namespace

// The last values straddle the largest 32-bit int: 2147483647 parses, while one more gives no
// value instead of wrapping round. A second sign is refused as well.
TEST(DragNames, WholeNumbersAreDecimalWithOptionalSignAndSpaces) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"7", 7},
        {" 12 ", 12},
        {"+3", 3},
        {"007", 7},
        {"-4", -4},
        {"", {}},
        {"x", {}},
        {"1.5", {}},
        {"3a", {}},
        {"+-3", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"++1", {}},
    };
    for (auto c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

// The fields are preset to values that differ from the parsed ones, so that "kept" can be told
// from "written": "x-2" starts at 9 and 0 and ends at 9 and 2. In "12-x-3" the second part is no
// number, so the group stays 8 and the 3 is not used in its place.
TEST(DragRelays, BeginDragRecordsTheItemAndTheNumbersInItsName) {
    struct Case {
        const char* name;
        int idBefore, groupBefore;
        int id, group;
    } cases[] = {
        {"7", 0, 5, 7, 5},                             // no group: the group stays
        {"4-1", 0, 0, 4, 1},     {"x-2", 9, 0, 9, 2},  // the parts are read independently
        {"pan", 3, 4, 3, 4},                           // no number: nothing changes
        {"12-x-3", 0, 8, 12, 8},
    };
    for (auto c : cases) {
        DragScene s(c.name);
        s.handler().curDragID = c.idBefore;
        s.handler().GroupID = c.groupBefore;
        s.drag(s.path, "Canvas/Target");
        EXPECT_EQ(s.handler().curObj, s.item_) << c.name;
        EXPECT_EQ(s.handler().curDragID, c.id) << c.name;
        EXPECT_EQ(s.handler().GroupID, c.group) << c.name;
    }
}

TEST(DragRelays, TheItemIsLiftedWhileDraggedAndGlidesBackAfterTheEndEvent) {
    DragScene s;
    Vec3 home = ExtensionMethods::GetPosition(s.item_);
    auto& input = s.world().system<engine::InputSystem>();
    // Both points are taken before the press, while the path still leads to the item.
    engine::Vec2 from = s.screenOf(s.path), to = s.screenOf("Canvas/Target");
    // Pressed, moved and released by hand instead of with drag(), so that the lifted state can be
    // read before the release.
    input.pointerDown(from);
    s.frames(1);
    input.pointerMove(to);
    s.frames(1);
    // Under "Canvas" as its last child, with its pivot under the finger.
    EXPECT_EQ(s.item_->transform().parent()->name(), "Canvas");
    EXPECT_EQ(s.item_->transform().siblingIndex(), s.obj("Canvas").transform().childCount() - 1);
    Vec3 dropped = ExtensionMethods::GetPosition(s.item_);
    // Target lies at (400, 200) on the canvas and 100 canvas units make one world unit, hence (4,
    // 2).
    EXPECT_NEAR(dropped.x, 4, 0.01);
    EXPECT_NEAR(dropped.y, 2, 0.01);
    input.pointerUp(to);
    s.frames(1);

    // The end event saw the item where it was dropped; then it went home.
    EXPECT_EQ(s.probe().calls, 1);
    EXPECT_EQ(s.probe().parent, "Canvas");
    EXPECT_NEAR(s.probe().position.x, 4, 0.01);
    // The parent and the sibling index are restored at once; the position takes the glide below to
    // catch up.
    EXPECT_EQ(s.item_->transform().parent()->name(), "Table");
    EXPECT_EQ(s.item_->transform().siblingIndex(), 0);
    s.seconds(0.3f);
    Vec3 back = ExtensionMethods::GetPosition(s.item_);
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
}

// Picked up again while it glides back, the item keeps its home: not the spot where the finger
// took it, however often that happens.
TEST(DragRelays, AnItemGrabbedAgainWhileItGlidesBackKeepsItsHome) {
    DragScene s;
    const Vec3 home = ExtensionMethods::GetPosition(s.item_);
    s.drag(s.path, "Canvas/Target");
    // Three rounds, so that a home overwritten by a mid-glide position would drift further each
    // time.
    for (int again = 0; again < 3; ++again) {
        s.seconds(0.1f);  // a third of the way back
        // The path resolves again here, because the release put the item back under Table before
        // its glide ended.
        s.drag(s.path, "Canvas/Table/Other");
    }
    s.seconds(0.5f);
    const Vec3 back = ExtensionMethods::GetPosition(s.item_);
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
    EXPECT_EQ(s.item_->transform().parent()->name(), "Table");
    EXPECT_EQ(s.item_->transform().siblingIndex(), 0);
}

TEST(DragRelays, WithoutResetTheItemStaysWhereItWasDropped) {
    // With isResetPos false the release undoes nothing: the item keeps both the drop position and
    // its place as last child of Canvas.
    DragScene s("7", false);
    s.drag(s.path, "Canvas/Target");
    s.seconds(0.5f);
    auto& item = *s.item_;
    EXPECT_EQ(item.transform().parent()->name(), "Canvas");
    EXPECT_EQ(item.transform().siblingIndex(), s.obj("Canvas").transform().childCount() - 1);
    EXPECT_NEAR(item.transform().position().x, 4, 0.01);
}

TEST(DragRelays, AClickOnADraggableItemTriggersNothing) {
    DragScene s;
    s.click(s.path);
    // The scene does wire pointerClick to the probe, so a zero here means that the click was not
    // relayed, not that nobody listened.
    EXPECT_EQ(s.probe().clicks, 0);
    EXPECT_EQ(s.handler().curObj, engine::ObjectRef{});
}

TEST(CustomButtons, PulseOnlyWhilePressableAndRelayEveryClick) {
    struct Case {
        const char* group;  // fade group components, or none
        bool pulses;
    } cases[] = {
        {"", true},
        {R"(, {"type": "CanvasGroup"})", true},
        {R"(, {"type": "CanvasGroup", "interactable": false})", false},
    };
    for (auto c : cases) {
        ToolkitWorld tw;
        engine::ClassDB::add<DropProbe>();
        tw.loadCanvas(item("Btn", 0, 0,
                           R"({"type": "CustomButton", "OnClick": [{"target": "Probe", "component": "DropProbe",
                                "method": "Clicked"}]})" +
                               std::string(c.group)),
                      R"({"name": "Probe", "components": [{"type": "DropProbe"}]})");
        // Starting values outside the expected range of scales, so the first sample replaces both.
        float lo = 10, hi = -10;
        for (int i = 0; i < 100; ++i) {  // 1.67 s, more than one pulse
            tw.frames(1);
            float sx = tw.obj("Canvas/Btn").transform().localScale().x;
            lo = std::min(lo, sx);
            hi = std::max(hi, sx);
        }
        auto& button = tw.comp<CustomButton>("Canvas/Btn");
        // isEnabled follows whether the button can be pressed: true without a group or with an
        // interactable one, false otherwise.
        EXPECT_EQ(button.isEnabled, c.pulses);
        if (c.pulses) {
            EXPECT_NEAR(lo, 0.9f, 0.01f);
            EXPECT_NEAR(hi, 1.1f, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(lo, hi);
        }
        tw.click("Canvas/Btn");
        // Expected in all three cases: a group that is not interactable stops the pulse but not
        // the click.
        EXPECT_EQ(tw.comp<DropProbe>("Probe").clicks, 1) << c.group;
    }
}

TEST(CustomButtons, AButtonThatStopsPulsingKeepsItsLastScale) {
    ToolkitWorld tw;
    tw.loadCanvas(item("Btn", 0, 0, R"({"type": "CustomButton"}, {"type": "CanvasGroup"})"));
    tw.frames(20);
    float last = tw.obj("Canvas/Btn").transform().localScale().x;
    // Guards the final comparison: at a scale of exactly 1 it could not tell a kept scale from a
    // reset one.
    ASSERT_NE(last, 1.0f);
    tw.comp<CustomButton>("Canvas/Btn").isClicked = true;
    tw.frames(20);
    EXPECT_FLOAT_EQ(tw.obj("Canvas/Btn").transform().localScale().x, last);
}
