#pragma once
// What the game talks to for notifications: the persistent on/off setting, building
// notifications, and posting, scheduling and cancelling them through the local back end.
#include <memory>
#include <string>

#include "orvane/notifications/notification_services.h"

namespace Orvane::Notifications::Api {

class INotificationHandler {
public:
    virtual ~INotificationHandler() = default;
    virtual void SetEnabledState(bool isEnabled) = 0;
    virtual bool GetEnabledState() = 0;
    virtual NotificationBuilder CreateNotification() = 0;
    virtual void PostLocalNotification(std::shared_ptr<Notification> notification) = 0;
    virtual void ScheduleNotification(const engine::DateTime& dateTime, std::shared_ptr<Notification> notification) = 0;
    virtual void ScheduleRepeatingNotification(const engine::DateTime& dateTime, NotificationRepeatInterval interval,
                                               std::shared_ptr<Notification> notification) = 0;
    virtual void CancelNotification(const std::string& notificationID) = 0;
    virtual void CancelAllNotifications() = 0;
};

// The enabled state lives only in the settings store ("Notification_Manager_Enabled", 1 when
// absent) and is re-read on every query. Requests are forwarded to the local service whatever the
// state: honouring it is the services' business. An absent service is skipped.
class NotificationHandler : public INotificationHandler {
public:
    static constexpr const char* _isEnabledPrefKey = "Notification_Manager_Enabled";
    static constexpr int _defaultEnabledState = 1;

    NotificationHandler(std::shared_ptr<ILocalNotification> localNotification,
                        std::shared_ptr<IRemoteNotification> remoteNotification);
    ~NotificationHandler() override;
    NotificationHandler(const NotificationHandler&) = delete;
    NotificationHandler& operator=(const NotificationHandler&) = delete;

    void SetEnabledState(bool isEnabled) override;
    bool GetEnabledState() override { return IsEnabled(); }
    NotificationBuilder CreateNotification() override { return {}; }
    void PostLocalNotification(std::shared_ptr<Notification> notification) override;
    void ScheduleNotification(const engine::DateTime& dateTime, std::shared_ptr<Notification> notification) override;
    void ScheduleRepeatingNotification(const engine::DateTime& dateTime, NotificationRepeatInterval interval,
                                       std::shared_ptr<Notification> notification) override;
    void CancelNotification(const std::string& notificationID) override;
    void CancelAllNotifications() override;

private:
    bool IsEnabled() const;
    void IsEnabled(bool on);

    std::shared_ptr<ILocalNotification> _localNotificationService;
    std::shared_ptr<IRemoteNotification> _remoteNotificationService;
    // This handler's own listeners, kept to unsubscribe them again.
    NotificationEvent::Subscriber _remoteClicked, _remoteReceived, _localReceived;
    decltype(IRemoteNotification::OnFinishedRegister)::Subscriber _remoteRegistered;
};

}  // namespace Orvane::Notifications::Api
