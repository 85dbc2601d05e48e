/*
 * Connects two scene components to the handlers supplied by OrvaneManager. The bridge's start
 * schedules a repeating reminder and records that in PlayerPrefs, so later starts stop before
 * scheduling. The analytics component turns its launch methods into logged events through Send,
 * which fetches its handler on first use.
 */
#include "orvane/notifications/notification_components.h"

#include "engine/core/clock.h"
#include "engine/core/field_codecs.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace Orvane::Notifications::Api {

COOKLING_DEFINE_COMPONENT(NotificationBridgeBase)
COOKLING_DEFINE_COMPONENT(NotificationToAnalytics)

NotificationSetup NotificationBridgeBase::DefaultSetup() {
    // The title is passed twice because it also fills AndroidTickerText, the third field.
    return {DefaultTitle, DefaultText, DefaultTitle, NotificationRepeatInterval::WEEK};
}

void NotificationBridgeBase::reflect(engine::Reflector<NotificationBridgeBase>& r) {
    r.field("RepeatableNotification", &NotificationBridgeBase::RepeatableNotification)
        .field("OnLaunchedWithLocalNotification", &NotificationBridgeBase::OnLaunchedWithLocalNotification)
        .field("OnLaunchedWithRemoteNotification", &NotificationBridgeBase::OnLaunchedWithRemoteNotification);
}

bool NotificationBridgeBase::FirstNotificationLaunched() {
    // A missing key reads as 0, so a new installation counts as not yet scheduled.
    return engine::PlayerPrefs::GetInt(FirstLaunchedKey, 0) != 0;
}

void NotificationBridgeBase::FirstNotificationLaunched(bool launched) {
    engine::PlayerPrefs::SetInt(FirstLaunchedKey, launched ? 1 : 0);
}

void NotificationBridgeBase::start() {
    // Must come before CreateNotification, which builds through this handler.
    _notificationHandler = OrvaneManager::NotificationHandler();
    _notificationHandler->GetEnabledState();  // read, deliberately unused: see the class comment
    world().dontDestroyOnLoad(objectRef());
    if (FirstNotificationLaunched()) return;
    // 3 * 24 * 60 * 60 is 259200 seconds, counted from the current local time.
    engine::DateTime date = engine::localNow().addSeconds(3 * 24 * 60 * 60);
    _notificationHandler->ScheduleRepeatingNotification(date, RepeatableNotification.Interval,
                                                        CreateNotification(&RepeatableNotification));
    // Set last, so an exception while scheduling leaves the flag unset and a later start tries
    // again.
    FirstNotificationLaunched(true);
}

std::shared_ptr<Notification> NotificationBridgeBase::CreateNotification(const NotificationSetup* setup) {
    if (!setup) return nullptr;
    // The temporary builder dies after this statement, but the returned shared pointer keeps the
    // notification alive.
    return _notificationHandler->CreateNotification().SetTitle(setup->Title).SetText(setup->Text).Build();
}

void NotificationToAnalytics::reflect(engine::Reflector<NotificationToAnalytics>& r) {
    r.field("_debug", &NotificationToAnalytics::_debug)
        .method("LaunchedWithLocal", &NotificationToAnalytics::LaunchedWithLocal)
        .method("LaunchedWithRemote", &NotificationToAnalytics::LaunchedWithRemote);
}

void NotificationToAnalytics::start() {
    if (_debug) Send(Local);
}

void NotificationToAnalytics::Send(const char* action) {
    // Fetched here rather than in start, so a launch method also works before start has run.
    if (!_analyticsHandler) _analyticsHandler = OrvaneManager::AnalyticsHandler();
    _analyticsHandler->LogEvent(Category, action, std::nullopt, 0);
}

}  // namespace Orvane::Notifications::Api
