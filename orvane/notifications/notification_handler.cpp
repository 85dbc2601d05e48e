/*
 * Applies the stored on/off setting to both notification services and forwards requests to the
 * local one. The constructor first passes on the setting and then subscribes listeners that only
 * write to the log; the destructor takes the same listeners off again. SetEnabledState saves a
 * change before passing it on.
 */
#include "orvane/notifications/notification_handler.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace Orvane::Notifications::Api {

namespace {

void logNotification(const Notification& n) {
    engine::log::info("OnRemoteNotificationReceivedEvent - Notification : " + n.Title + " " + n.Text);
}

// The local-clicked listener belongs to the class, not to a handler: every handler subscribes
// this same one.
const NotificationEvent::Subscriber& localClicked() {
    static const NotificationEvent::Subscriber listener = logNotification;
    return listener;
}

}  // namespace

// The arguments are moved into the members, so the body must test the members; the parameters are
// empty by then.
NotificationHandler::NotificationHandler(std::shared_ptr<ILocalNotification> localNotification,
                                         std::shared_ptr<IRemoteNotification> remoteNotification)
    : _localNotificationService(std::move(localNotification)),
      _remoteNotificationService(std::move(remoteNotification)),
      _remoteClicked(logNotification),
      _remoteReceived(logNotification),
      _localReceived(logNotification),
      _remoteRegistered([](const std::string& token, const std::string& error) {
          engine::log::info("OnRemoteNotificationReceivedEvent - devicetoken : " + token + " || error : " + error);
      }) {
    // The services learn the state before the subscriptions below, so events they raise while
    // handling it do not reach this handler's own listeners.
    bool enabled = IsEnabled();
    if (_localNotificationService) _localNotificationService->SetEnabledState(enabled);
    if (_remoteNotificationService) _remoteNotificationService->SetEnabledState(enabled);
    if (auto& remote = _remoteNotificationService) {
        remote->OnFinishedRegister += _remoteRegistered;
        remote->OnNotificationClickedEvent += _remoteClicked;
        remote->OnNotificationReceivedEvent += _remoteReceived;
    }
    if (auto& local = _localNotificationService) {
        local->OnNotificationClickedEvent += localClicked();
        local->OnNotificationReceivedEvent += _localReceived;
    }
}

NotificationHandler::~NotificationHandler() {
    // The services are shared and may outlive this handler, so each subscription made in the
    // constructor is undone here, under the same null checks.
    if (auto& remote = _remoteNotificationService) {
        remote->OnFinishedRegister -= _remoteRegistered;
        remote->OnNotificationClickedEvent -= _remoteClicked;
        remote->OnNotificationReceivedEvent -= _remoteReceived;
    }
    if (auto& local = _localNotificationService) {
        local->OnNotificationClickedEvent -= localClicked();
        local->OnNotificationReceivedEvent -= _localReceived;
    }
}

bool NotificationHandler::IsEnabled() const {
    // With nothing stored the default of 1 applies, so notifications start enabled; any stored
    // value other than 0 counts as on.
    return engine::PlayerPrefs::GetInt(_isEnabledPrefKey, _defaultEnabledState) != 0;
}

void NotificationHandler::IsEnabled(bool on) { engine::PlayerPrefs::SetInt(_isEnabledPrefKey, on ? 1 : 0); }

void NotificationHandler::SetEnabledState(bool isEnabled) {
    // Saved first, so whatever the services run in response already reads the new value. The
    // setting is kept even if both services are absent.
    IsEnabled(isEnabled);
    if (_localNotificationService) _localNotificationService->SetEnabledState(isEnabled);
    if (_remoteNotificationService) _remoteNotificationService->SetEnabledState(isEnabled);
}

void NotificationHandler::PostLocalNotification(std::shared_ptr<Notification> notification) {
    // Without a local service the request is dropped silently, and the caller gets no sign of it.
    // The same holds for scheduling and cancelling below.
    if (_localNotificationService) _localNotificationService->PostLocalNotification(std::move(notification));
}

void NotificationHandler::ScheduleNotification(const engine::DateTime& dateTime,
                                               std::shared_ptr<Notification> notification) {
    if (_localNotificationService) _localNotificationService->ScheduleNotification(dateTime, std::move(notification));
}

void NotificationHandler::ScheduleRepeatingNotification(const engine::DateTime& dateTime,
                                                        NotificationRepeatInterval interval,
                                                        std::shared_ptr<Notification> notification) {
    // The date and interval are passed on unchanged; nothing here checks that the date lies in the
    // future.
    if (_localNotificationService)
        _localNotificationService->ScheduleRepeatingNotification(dateTime, interval, std::move(notification));
}

void NotificationHandler::CancelNotification(const std::string& notificationID) {
    if (_localNotificationService) _localNotificationService->CancelNotification(notificationID);
}

void NotificationHandler::CancelAllNotifications() {
    // Reaches only the local service; the remote one takes part in the enabled state and the
    // events, not in requests.
    if (_localNotificationService) _localNotificationService->CancelAllNotifications();
}

}  // namespace Orvane::Notifications::Api
