// Buttons, sliders, toggles and event triggers, operated through the pointer.
#include "tests/engine/input/input_test.h"

#include <cmath>
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

using engine::Vec2;
using inputtest::journal;
using uitest::image;

namespace {
using Journal = std::vector<std::string>;
}

// World, pointer helpers and the journal cleared before each test come from PointerTest.
class Controls : public inputtest::PointerTest {};

TEST_F(Controls, ButtonClicksOnlyWhileItCanReact) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the world of their case
        // as an argument.
        void (*setUp)(testkit::TestWorld&);
        bool clicked;
    };
    const Case cases[] = {
        {"plain", [](testkit::TestWorld&) {}, true},
        {"not interactable",
         [](testkit::TestWorld& tw) { tw.comp<engine::Button>("Canvas/Panel/Go").interactable = false; }, false},
        {"group not interactable",
         [](testkit::TestWorld& tw) { tw.comp<engine::CanvasGroup>("Canvas/Panel").interactable = false; }, false},
        {"group ignoring its parents",
         [](testkit::TestWorld& tw) {
             tw.comp<engine::CanvasGroup>("Canvas/Panel").interactable = false;
             // The button's own group is left interactable and ends the walk upwards, so the
             // closed panel above it no longer counts.
             auto& own = tw.obj("Canvas/Panel/Go").addComponent<engine::CanvasGroup>();
             own.ignoreParentGroups = true;
         },
         true},
        {"component disabled",
         [](testkit::TestWorld& tw) { tw.comp<engine::Button>("Canvas/Panel/Go").setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, as its setup changes components for good. This tw hides
        // the fixture's, so the fixture's load() and press() would act on the other world here;
        // only calls on tw itself reach this one. The journal is shared between worlds and has to
        // be cleared by hand.
        testkit::TestWorld tw;
        inputtest::registerTestClasses();
        journal().clear();
        // Under the button lies an object that would notice a click passing through.
        tw.load(uitest::canvasScene(
            image("Under", 0, 0, 100, 100, inputtest::kRecorder) + "," +
            R"({"name": "Panel", "rect": {}, "components": [{"type": "CanvasGroup"}], "children": [)" +
            image("Go", 0, 0, 100, 100, R"({"type": "Button"})") + "]}"));
        int clicks = 0;
        tw.comp<engine::Button>("Canvas/Panel/Go").onClick.addListener([&](const engine::Arg&) { ++clicks; });
        c.setUp(tw);
        tw.click("Canvas/Panel/Go");
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.name;
        // An empty journal means that Under got nothing, even in the cases where the button did
        // not react: a press it ignores must not fall through to what lies below.
        EXPECT_EQ(journal(), Journal{}) << c.name << ": the button still takes the pointer";
    }
}

// A control remembers what its fade groups decided; every change to them or to its place in the
// hierarchy must reach the answer at once, in the same world, without a frame in between.
TEST_F(Controls, ButtonFollowsEveryChangeToItsFadeGroupsAtOnce) {
    load(R"({"name": "Panel", "rect": {}, "components": [{"type": "CanvasGroup"}], "children": [
              {"name": "Inner", "rect": {}, "children": [)" +
         image("Go", 0, 0, 100, 100, R"({"type": "Button"})") + R"(]}]}, {"name": "Other", "rect": {}})");
    auto& button = tw.comp<engine::Button>("Canvas/Panel/Inner/Go");
    auto& panel = tw.comp<engine::CanvasGroup>("Canvas/Panel");
    engine::Object& inner = tw.obj("Canvas/Panel/Inner");
    // Filled in by the step that adds the group and used by the two after it. Once "it goes" has
    // destroyed the group, no later step may touch this pointer.
    engine::CanvasGroup* own = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
        bool interactable;
    };
    // The steps build on each other, so their order matters. "panel group disabled" expects true
    // although the panel's interactable is still false, because a disabled group has no say;
    // enabling it again brings the false back. Likewise "it goes" expects false, since the panel
    // is still closed.
    const Step steps[] = {
        {"plain", [] {}, true},
        {"panel closed", [&] { panel.interactable = false; }, false},
        {"panel group disabled", [&] { panel.setEnabled(false); }, true},
        {"panel group enabled", [&] { panel.setEnabled(true); }, false},
        {"a group between, ignoring its parents",
         [&] { (own = &inner.addComponent<engine::CanvasGroup>())->ignoreParentGroups = true; }, true},
        {"it stops ignoring them", [&] { own->ignoreParentGroups = false; }, false},
        {"it goes", [&] { tw.world().destroy(*own); }, false},
        {"panel open", [&] { panel.interactable = true; }, true},
        {"panel closed again", [&] { panel.interactable = false; }, false},
        {"the button moves out of the panel", [&] { button.transform().setParent(tw.obj("Canvas/Other").ref()); },
         true},
        {"and back", [&] { button.transform().setParent(inner.ref()); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        // Asked before any frame has run, which catches an answer remembered from the step before.
        // The second look, after a frame, shows that the regular update does not turn it back.
        EXPECT_EQ(button.IsInteractable(), step.interactable) << step.name;
        tw.frames(1);
        EXPECT_EQ(button.IsInteractable(), step.interactable) << step.name << ", a frame later";
    }
}

TEST_F(Controls, ButtonTintsItsGraphicWhilePressedAndWhenDisabled) {
    load(image("Go", 0, 0, 100, 100, R"({"type": "Button"})"));
    auto& button = tw.comp<engine::Button>("Canvas/Go");
    auto& img = tw.comp<engine::Image>("Canvas/Go");
    press(at(0, 0));
    EXPECT_EQ(img.tint, button.pressedColor);
    release(at(0, 0));
    EXPECT_EQ(img.tint, button.normalColor);
    button.interactable = false;
    // Here the field is written directly and no pointer helper runs a frame, so one is run before
    // the tint is read.
    tw.frames(1);
    EXPECT_EQ(img.tint, button.disabledColor);
    EXPECT_EQ(img.color, (engine::Color{1, 1, 1, 1}));  // the colour itself is left alone
}

namespace {
// A slider 400 units wide that shows its value through anchors: at 0.25 the handle has its x
// anchors at 0.25 and the fill ends there. The Slider object has no image of its own, so the
// pointer hits Track or Handle and the event is handed up to it. Fill is no raycast target and so
// never gets in the way.
const char* kSlider = R"(
    {"name": "Slider", "rect": {"sizeDelta": [400, 40]},
     "components": [{"type": "Slider", "handleRect": "Canvas/Slider/Area/Handle", "fillRect": "Canvas/Slider/Fill",
                     "value": 0}],
     "children": [
       {"name": "Track", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image"}]},
       {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "raycastTarget": false}]},
       {"name": "Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Handle", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [40, 0]},
                      "components": [{"type": "Image"}]}]}]})";
}  // namespace

TEST_F(Controls, SliderFollowsThePointerAndReportsEveryChange) {
    load(kSlider);
    auto& slider = tw.comp<engine::Slider>("Canvas/Slider");
    std::vector<float> reported;
    // std::get<float> throws if the argument holds another type, so this also checks what kind of
    // value the event carries.
    slider.onValueChanged.addListener([&](const engine::Arg& a) { reported.push_back(std::get<float>(a)); });

    // The track runs from x = -200 to 200: pressing a quarter along jumps there.
    press(at(-100, 0));
    // From the left end at -200, x = -100 is 100 of 400 units along, which gives 0.25.
    release(at(-100, 0));
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_FLOAT_EQ(tw.comp<engine::RectTransform>("Canvas/Slider/Area/Handle").anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(tw.comp<engine::RectTransform>("Canvas/Slider/Fill").anchorMax().x, 0.25f);

    // Grabbing the handle off its centre does not move it; dragging moves it by the pointer's way.
    press(at(-95, 5));
    // The handle is 40 wide and centred on x = -100, so -95 lies on it. Were this treated as a
    // press on the track, the value would jump to 105 / 400 = 0.2625.
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    move(at(-45, 5));
    move(at(5, 5));
    release(at(5, 5));
    // The pointer went from -95 to 5, 100 of 400 units, which adds 0.25 to the 0.25 at the press.
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(reported.back(), 0.5f);

    // Beyond the end it stops at the maximum.
    press(at(-95 + 100, 0));
    // The handle is now centred on x = 0 and was grabbed at 5. Going on to 600 asks for 0.5 + 595
    // / 400, nearly 2, which is cut to 1.
    move(at(600, 0));
    release(at(600, 0));
    EXPECT_FLOAT_EQ(slider.value(), 1);
    EXPECT_EQ(reported.front(), 0.25f);
    EXPECT_EQ(reported.back(), 1);
}

TEST_F(Controls, SliderValueIsClampedRoundedAndReportedOnlyWhenItChanges) {
    load(kSlider);
    auto& slider = tw.comp<engine::Slider>("Canvas/Slider");
    // The range is now 0 to 10, as the minimum keeps its default.
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    int changes = 0;
    slider.onValueChanged.addListener([&](const engine::Arg&) { ++changes; });
    slider.setValue(3.6f);
    EXPECT_EQ(slider.value(), 4);
    slider.setValue(4.2f);  // rounds to the same value: no change
    slider.setValue(25);
    EXPECT_EQ(slider.value(), 10);
    slider.setValue(std::nanf(""));  // no number (a damaged setting): the minimum
    EXPECT_EQ(slider.value(), 0);
    // The value is already 0 here, so 7 moves it away first; otherwise the clamping of -3 to 0
    // would prove nothing.
    slider.SetValueWithoutNotify(7);
    slider.SetValueWithoutNotify(-3);
    EXPECT_EQ(slider.value(), 0);
    // The three are 4, 10 and the 0 that came from nanf. Neither 4.2, which rounds to the present
    // 4, nor the two silent calls add to them.
    EXPECT_EQ(changes, 3);
    EXPECT_FLOAT_EQ(tw.comp<engine::RectTransform>("Canvas/Slider/Area/Handle").anchorMax().x, 0);
}

TEST_F(Controls, ToggleFlipsOnClickWhileItCanReact) {
    // Check lies over the middle of Switch, where the clicks land, but is no raycast target, so
    // they reach the toggle.
    load(image(
        "Switch", 0, 0, 100, 100, R"({"type": "Toggle", "isOn": true, "graphic": "Canvas/Switch/Check"})",
        R"(, "children": [{"name": "Check", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]}])"));
    auto& toggle = tw.comp<engine::Toggle>("Canvas/Switch");
    auto& check = tw.comp<engine::Image>("Canvas/Switch/Check");
    std::vector<bool> reported;
    toggle.onValueChanged.addListener([&](const engine::Arg& a) { reported.push_back(std::get<bool>(a)); });
    // The graphic must show the state loaded from the scene before anything has been clicked.
    EXPECT_EQ(check.renderAlpha(), 1);

    tw.click("Canvas/Switch");
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(check.renderAlpha(), 0);
    tw.click("Canvas/Switch");
    EXPECT_TRUE(toggle.isOn());
    toggle.setIsOn(true);  // unchanged: not reported
    toggle.interactable = false;
    tw.click("Canvas/Switch");
    EXPECT_TRUE(toggle.isOn());
    // Just the first two clicks are reported; the click on the toggle that cannot react leaves no
    // trace.
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

namespace {
// A game-style trigger that handles drags itself and keeps the scene events of the rest.
class DragItem : public engine::EventTrigger {
    COOKLING_COMPONENT(DragItem, engine::EventTrigger)
    void onBeginDrag(const engine::PointerEvent&) override { journal().push_back("own begin"); }
    // Passing the event on to the base is what raises the scene's endDrag listeners. onBeginDrag
    // does not do so, and the scene's beginDrag listeners therefore stay silent.
    void onEndDrag(const engine::PointerEvent& e) override {
        journal().push_back("own end");
        EventTrigger::onEndDrag(e);
    }
};
COOKLING_DEFINE_COMPONENT(DragItem)
}  // namespace

TEST_F(Controls, EventTriggerRaisesItsSceneEventsAndCanBeSpecialised) {
    // The scene below names DragItem as a component type, so the class has to be known before
    // load(); the fixture registers only Recorder.
    engine::ClassDB::add<DragItem>();
    // Builds the JSON for one event kind, calling Note on the Recorder of Log. With "dynamic" the
    // method is given the object the event came from, so the journal reads "note Plain" and not
    // "note Log".
    auto listener = [](const char* kind) {
        return std::string("\"") + kind +
               R"(": [{"target": "Canvas/Log", "component": "Recorder", "method": "Note", "dynamic": true}])";
    };
    std::string all = listener("pointerDown") + "," + listener("pointerUp") + "," + listener("pointerClick") + "," +
                      listener("beginDrag") + "," + listener("drag") + "," + listener("endDrag");
    load(R"({"name": "Log", "rect": {}, "components": [{"type": "Recorder"}]},)" +
         image("Plain", -200, 0, 100, 100, R"({"type": "EventTrigger", )" + all + "}") + "," +
         image("Special", 200, 0, 100, 100, R"({"type": "DragItem", )" + all + "}"));

    tw.click("Canvas/Plain");
    // One note each for down, up and click; the drag kinds are wired too but are not raised by a
    // click.
    EXPECT_EQ(journal(), (Journal{"note Plain", "note Plain", "note Plain"}));
    journal().clear();
    tw.dragTo("Canvas/Special", at(300, 0), 2);
    // In order: down, the override's begin, two drags for the two steps, the override's end, the
    // scene's endDrag raised through the base, and up. No click follows a drag.
    EXPECT_EQ(journal(), (Journal{"note Special", "own begin", "note Special", "note Special", "own end",
                                  "note Special", "note Special"}));
}
