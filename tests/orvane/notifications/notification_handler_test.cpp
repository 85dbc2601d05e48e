// The notification handler, its persistent switch and the notification builder.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/player_prefs.h"
#include "orvane/framework/errors.h"
#include "orvane/notifications/notification_handler.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace Orvane::Notifications::Api;

// A local back end that records what reaches it.
struct RecordingLocal : NullLocalNotificationService {
    std::string calls;
    void SetEnabledState(bool on) override { calls += std::string("enabled=") + (on ? "1" : "0") + "; "; }
    void CancelNotification(const std::string& id) override { calls += "cancel " + id + "; "; }
    void CancelAllNotifications() override { calls += "cancel all; "; }
    void PostLocalNotification(std::shared_ptr<Notification> n) override { calls += "post " + n->Title + "; "; }
    void ScheduleRepeatingNotification(const engine::DateTime&, NotificationRepeatInterval i,
                                       std::shared_ptr<Notification> n) override {
        calls += "repeat " + std::to_string(int(i)) + " " + (n ? n->Title : "null") + "; ";
    }
};
struct RecordingRemote : NullRemoteNotificationService {
    std::string calls;
    void SetEnabledState(bool on) override { calls += std::string("enabled=") + (on ? "1" : "0") + "; "; }
};

class Notifications : public ::testing::Test {
protected:
    // Each test gets an empty in-memory store. The handler keeps its switch in PlayerPrefs, so a
    // value left by another test would break the "fresh install" check.
    void SetUp() override { engine::PlayerPrefs::use(engine::PrefsStore::inMemory()); }
    std::shared_ptr<RecordingLocal> local = std::make_shared<RecordingLocal>();
    std::shared_ptr<RecordingRemote> remote = std::make_shared<RecordingRemote>();
};

TEST_F(Notifications, TheSwitchLivesInTheSettingsStore) {
    NotificationHandler handler(local, remote);
    EXPECT_TRUE(handler.GetEnabledState()) << "fresh install";
    // Constructing the handler is enough to push the stored state to both services. The local text
    // is put first by the concatenation, so this does not check which service was told first.
    EXPECT_EQ(local->calls + remote->calls, "enabled=1; enabled=1; ") << "the stored state reaches both services";

    handler.SetEnabledState(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Notification_Manager_Enabled", -1), 0);
    EXPECT_FALSE(handler.GetEnabledState());
    EXPECT_EQ(remote->calls, "enabled=1; enabled=0; ");

    // A second handler over the same store stands for the next start of the app. It gets a local
    // recorder of its own, so its first calls do not mix with those of the first handler.
    NotificationHandler afterRestart(std::make_shared<RecordingLocal>(), remote);
    EXPECT_FALSE(afterRestart.GetEnabledState());
    // Written past the handler on purpose: the getter must go to the store and not to a remembered
    // value, and 7 must count as on just as 1 does.
    engine::PlayerPrefs::SetInt("Notification_Manager_Enabled", 7);
    EXPECT_TRUE(afterRestart.GetEnabledState()) << "any non-zero value is on, read anew each time";
}

TEST_F(Notifications, RequestsGoToTheLocalServiceWhateverTheSwitch) {
    NotificationHandler handler(local, remote);
    handler.SetEnabledState(false);
    // Drops the "enabled=" entries from the constructor and from SetEnabledState, so that the
    // comparison below holds the four requests alone.
    local->calls.clear();
    handler.PostLocalNotification(handler.CreateNotification().SetTitle("Hi").Build());
    handler.ScheduleRepeatingNotification(engine::localNow(), NotificationRepeatInterval::DAY, nullptr);
    handler.CancelNotification("7");
    handler.CancelAllNotifications();
    // The interval is recorded as its enum number, so DAY appears as 3, and the missing
    // notification as "null": the handler passes a null pointer on without a check.
    EXPECT_EQ(local->calls, "post Hi; repeat 3 null; cancel 7; cancel all; ");
}

TEST_F(Notifications, ListenersLogAndLeaveWithTheHandler) {
    testkit::LogCapture log;
    {
        NotificationHandler handler(local, remote);
        local->OnNotificationClickedEvent.Raise(Notification{"Soup", "is ready", {}});
        remote->OnFinishedRegister.Raise("tok", "none");
        EXPECT_TRUE(log.has("OnRemoteNotificationReceivedEvent - Notification : Soup is ready"));
        EXPECT_TRUE(log.has("OnRemoteNotificationReceivedEvent - devicetoken : tok || error : none"));
    }
    // The counts are unsigned, so a sum of 0 means that each of the events is without listeners
    // once the handler's scope has ended.
    EXPECT_EQ(local->OnNotificationClickedEvent.Count() + local->OnNotificationReceivedEvent.Count() +
                  remote->OnNotificationClickedEvent.Count() + remote->OnFinishedRegister.Count(),
              0u);
}

TEST_F(Notifications, TwoHandlersShareTheClassLevelListener) {
    // Held by pointer so that it can be destroyed while the second handler is still alive.
    auto first = std::make_unique<NotificationHandler>(local, remote);
    NotificationHandler second(local, remote);
    first.reset();
    // The capture starts after the first handler is gone, so just the lines of the one raise below
    // are counted.
    testkit::LogCapture log;
    local->OnNotificationClickedEvent.Raise(Notification{"A", "b", {}});
    EXPECT_EQ(log.count("Notification : A b"), 1) << "one listener left, the second handler's";
}

TEST(NotificationBuilder, BuildsOneNotification) {
    NotificationBuilder b;
    auto n = b.SetTitle("T").SetText("x").AddUserData("k", "v").Build();
    // Build hands out the same shared notification each time, so a second call gives an equal
    // pointer and not a copy.
    EXPECT_EQ(b.Build(), n);
    EXPECT_EQ(n->Title, "T");
    EXPECT_EQ(n->UserData->at("k"), "v");
    // A repeated key is refused, even after Build, and does not overwrite the earlier value.
    EXPECT_THROW(b.AddUserData("k", "again"), Orvane::Common::ArgumentError);
    EXPECT_FALSE(NotificationBuilder().Build()->UserData.has_value()) << "no map until the first entry";
}

}  // namespace
