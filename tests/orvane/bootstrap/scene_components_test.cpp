// The framework's scene components that reach the services through OrvaneManager: each test runs
// in a fresh process over the spy back ends (see spy_services.h).
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/scene_event.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/toggle.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "tests/orvane/bootstrap/spy_services.h"
#include "tests/testkit/testkit.h"

namespace {

using Orvane::OrvaneManager;

TEST(NotificationBridge, SchedulesOneWeeklyReminderThreeDaysAheadOnTheFirstLaunchOnly) {
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        // A fixed moment, 480000 hours after the epoch, so the reminder's date can be compared
        // exactly: 72 hours later is hour 480072.
        const auto now = std::chrono::system_clock::time_point(std::chrono::hours(480000));
        engine::setClock([now] { return now; });
        engine::PlayerPrefs::SetInt("Notification_Manager_Enabled", 0);  // the reminder ignores the switch
        tw.load(R"([{"name": "Bridge", "components": [{"type": "NotificationBridgeBase"}]}])", "One");
        tw.frames(1);
        EXPECT_EQ(tw.log().count("spy: schedule repeating"), 1);
        // The spy prints the interval as a number before the title and text. Here it is the
        // default 4, with the component's default wording, as the scene sets none of them.
        EXPECT_TRUE(tw.log().has("spy: schedule repeating 4 Time to have some fun? / Play now!"));
        EXPECT_EQ(spies::SpyLocalNotification::lastDate.point, now + std::chrono::hours(72));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_LAUNCHED_KEY", 0), 1);

        // A second bridge in a second scene stands for a later launch. FIRST_LAUNCHED_KEY is
        // already 1 by then, so the count of scheduled reminders stays at one.
        tw.load(R"([{"name": "Bridge2", "components": [{"type": "NotificationBridgeBase"}]}])", "Two");
        tw.frames(2);
        EXPECT_TRUE(tw.world().find("Bridge")) << "the first bridge survives scene changes";
        EXPECT_EQ(tw.log().count("spy: schedule repeating"), 1) << "later launches schedule nothing";
        engine::setClock({});
    });
}

TEST(NotificationBridge, TheSceneSetsTheReminder) {
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        // Overrides the defaults from the scene data. Interval is given by name, and DAY reaches
        // the spy as 3, where the default is 4.
        tw.load(R"([{"name": "Bridge", "components": [{"type": "NotificationBridgeBase",
            "RepeatableNotification": {"Title": "Soup", "Text": "is hot", "AndroidTickerText": "", "Interval": "DAY"}}]}])");
        tw.frames(1);
        EXPECT_TRUE(tw.log().has("spy: schedule repeating 3 Soup / is hot"));
    });
}

TEST(NotificationToAnalytics, EachLaunchHitIsOneEvent) {
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        // With _debug on, the component sends a local hit by itself, without a notification having
        // launched the game.
        tw.load(R"([{"name": "Hits", "components": [{"type": "NotificationToAnalytics", "_debug": true}]}])");
        tw.frames(1);
        EXPECT_EQ(tw.log().count("spy: event Launched With Notification / Local / null / 0"), 1) << "the debug hit";
        // Calls the method by component and method name, as a scene event does, and returns true
        // when the call was made. The remote hit is counted separately from the local one.
        EXPECT_TRUE(engine::callMethod(tw.obj("Hits").ref(), "NotificationToAnalytics", "LaunchedWithRemote", {}));
        EXPECT_EQ(tw.log().count("spy: event Launched With Notification / Remote / null / 0"), 1);
    });
}

TEST(NotificationToggleButton, TheToggleSwitchesTheStoredSetting) {
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        // The toggle's event is wired in scene data to the button component on the same object.
        // "dynamic" passes the toggle's new value as the argument, so switching it off calls
        // OnValueChanged with false.
        tw.load(R"([{"name": "Notify", "components": [
            {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": "Notify",
                "component": "NotificationToggleButton", "method": "OnValueChanged", "dynamic": true}]},
            {"type": "NotificationToggleButton"}]}])");
        EXPECT_TRUE(tw.log().has("SingleAdvertisementHandler")) << "enabling the button bootstraps the framework";
        auto& toggle = tw.comp<engine::Toggle>("Notify");
        toggle.setIsOn(false);
        // The fallback of -1 tells a stored 0 from a setting that was never written. The handler's
        // state and the spy's log are checked next, so the preference, the service and its back
        // end must all agree.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Notification_Manager_Enabled", -1), 0);
        EXPECT_FALSE(OrvaneManager::NotificationHandler()->GetEnabledState());
        EXPECT_TRUE(tw.log().has("spy: local enabled off"));
        // Switching back on shows that the event carries the value both ways and is not a one-time
        // switch-off.
        toggle.setIsOn(true);
        EXPECT_TRUE(OrvaneManager::NotificationHandler()->GetEnabledState());
    });
}

}  // namespace
