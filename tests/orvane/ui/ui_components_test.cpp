// The UI component wrappers: state, enabled flag and the button's click listeners.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "orvane/ui/module.h"
#include "orvane/ui/ui_components.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace Orvane::UI::Api;

// Counts the calls to the OnClick override, while the fixture's `raised` counts OnClickedEvent.
// Comparing the two shows that a click serves both the subclass and outside listeners.
struct CountingButton : ButtonBase {
    COOKLING_COMPONENT(CountingButton, ButtonBase)
    int clicks = 0;

protected:
    void OnClick() override { ++clicks; }
};
COOKLING_DEFINE_COMPONENT(CountingButton)

class Wrappers : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene below names these classes as text, so they must be registered before it is
        // loaded.
        Orvane::UI::AddComponentClasses();
        engine::ClassDB::add<CountingButton>();
        // The wrapper sits on the same object as the engine control it wraps, for the button and
        // the label alike.
        tw.load(R"([{"name": "Play", "components": [{"type": "Button"}, {"type": "CountingButton"}]},
                    {"name": "Label", "components": [{"type": "Text"}, {"type": "TextBase"}]}])");
        button = &tw.comp<CountingButton>("Play");
        button->OnClickedEvent += [this] { ++raised; };
    }
    // A click that reaches the control, as the pointer would deliver it.
    void clickControl() { tw.comp<engine::Button>("Play").onClick.invoke(); }

    testkit::TestWorld tw;
    // Borrowed from the loaded scene; valid only while that scene stays loaded.
    CountingButton* button = nullptr;
    int raised = 0;
};

TEST_F(Wrappers, ToggleAndSetStateDriveTheEnabledFlagAndAnnounceEveryChange) {
    std::vector<bool> heard;
    button->OnStateChanged += [&](bool s) { heard.push_back(s); };
    EXPECT_FALSE(button->State()) << "false whatever the enabled flag";
    EXPECT_TRUE(button->enabled());
    // State starts false although the component is enabled, so the first toggle goes to true and
    // leaves the enabled flag as it was.
    button->Toggle();
    EXPECT_TRUE(button->State());
    EXPECT_TRUE(button->enabled());
    button->SetState(true);  // the same value still announces
    button->SetState(false);
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST_F(Wrappers, OnlyAnEnabledButtonHearsItsControlAndOnlyOnce) {
    clickControl();
    EXPECT_EQ(button->clicks, 1);
    button->SetState(false);
    clickControl();
    EXPECT_EQ(button->clicks, 1) << "disabled: the control's clicks no longer arrive";
    button->SetState(true);
    // Had this repeated call added listeners again, the next click would count twice and give 3
    // instead of 2.
    button->SetState(true);
    clickControl();
    EXPECT_EQ(button->clicks, 2) << "enabled again: one pair of listeners, not two";
    EXPECT_EQ(raised, 2);

    button->SetState(false);
    // Calls the wrapper directly, not through the control, so the listeners removed by disabling
    // play no part. Both counters still rise to 3.
    button->Click();
    EXPECT_EQ(button->clicks, 3) << "Click() works whatever the state";
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(button->ButtonComponent().get(), &tw.comp<engine::Button>("Play"));
}

TEST_F(Wrappers, TextBaseSetsItsLabel) {
    auto& label = tw.comp<TextBase>("Label");
    label.SetText("Yum");
    EXPECT_EQ(label.TextComponent()->text, "Yum");
}

}  // namespace
