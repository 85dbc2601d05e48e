/*
 * Splits notification work into a shared contract and two specialised ones, so calling code can
 * hold an interface pointer and run the same way with a real back end or a null object behind it.
 * Requests go in through the virtual methods, and news comes back through public event members,
 * which the null objects inherit as well. The null objects raise none of these events themselves,
 * so a caller must not wait for one as proof that its request was carried out.
 */
#pragma once
// The notification back ends: local notifications (posted and scheduled on the device) and remote
// ones (pushed from a server), with their null objects that accept every call and drop it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "orvane/framework/event.h"
#include "orvane/notifications/notification.h"

namespace Orvane::Notifications::Api {

using NotificationEvent = Common::Event<const Notification&>;

class INotificationService {
public:
    virtual ~INotificationService() = default;
    NotificationEvent OnNotificationClickedEvent;
    NotificationEvent OnNotificationReceivedEvent;
    virtual bool GetEnabledState() = 0;
    virtual void SetEnabledState(bool isEnabled) = 0;
};

class ILocalNotification : public INotificationService {
public:
    static constexpr std::string_view FullName = "Orvane.Notifications.Api.ILocalNotification";
    virtual void CancelNotification(const std::string& notificationID) = 0;
    virtual void CancelAllNotifications() = 0;
    // A null notification is passed on as it is.
    virtual void PostLocalNotification(std::shared_ptr<Notification> notification) = 0;
    virtual void ScheduleNotification(const engine::DateTime& dateTime, std::shared_ptr<Notification> notification) = 0;
    virtual void ScheduleRepeatingNotification(const engine::DateTime& dateTime, NotificationRepeatInterval interval,
                                               std::shared_ptr<Notification> notification) = 0;
};

class IRemoteNotification : public INotificationService {
public:
    static constexpr std::string_view FullName = "Orvane.Notifications.Api.IRemoteNotification";
    // Registration returns void and reports here, so subscribe before calling
    // RegisterForRemoteNotifications, or an answer raised during that call goes unheard.
    Common::Event<const std::string& /*deviceToken*/, const std::string& /*error*/> OnFinishedRegister;
    virtual void RegisterForRemoteNotifications() = 0;
    // The spelling is part of the interface: an implementation must repeat it exactly, or its
    // override fails to compile.
    virtual void UnRegisterForRemoteNotifiations() = 0;
};

class NullLocalNotificationService : public ILocalNotification {
public:
    static constexpr std::string_view FullName = "Orvane.Notifications.Api.NullLocalNotificationService";
    // Stays false even after SetEnabledState(true), because the setter stores nothing.
    bool GetEnabledState() override { return false; }
    void SetEnabledState(bool) override {}
    void CancelNotification(const std::string&) override {}
    void CancelAllNotifications() override {}
    void PostLocalNotification(std::shared_ptr<Notification>) override {}
    void ScheduleNotification(const engine::DateTime&, std::shared_ptr<Notification>) override {}
    void ScheduleRepeatingNotification(const engine::DateTime&, NotificationRepeatInterval,
                                       std::shared_ptr<Notification>) override {}
};

class NullRemoteNotificationService : public IRemoteNotification {
public:
    static constexpr std::string_view FullName = "Orvane.Notifications.Api.NullRemoteNotificationService";
    bool GetEnabledState() override { return false; }
    void SetEnabledState(bool) override {}
    void RegisterForRemoteNotifications() override {}
    void UnRegisterForRemoteNotifiations() override {}
};

}  // namespace Orvane::Notifications::Api
