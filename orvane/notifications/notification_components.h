#pragma once
// Scene components that connect the notification and analytics services to the running game.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "orvane/analytics/analytics_service.h"
#include "orvane/notifications/notification_handler.h"

namespace Orvane::Notifications::Api {

// Schedules a repeating reminder, 3 days ahead, at the first launch of the installation; survives
// scene changes. The reminder is scheduled whatever the user's notification setting: only the
// notification services see that setting.
class NotificationBridgeBase : public engine::Component {
    COOKLING_COMPONENT(NotificationBridgeBase, engine::Component)
    static constexpr const char* FirstLaunchedKey = "FIRST_LAUNCHED_KEY";
    static constexpr const char* DefaultTitle = "Time to have some fun?";
    static constexpr const char* DefaultText = "Play now!";

    // The setup a newly added bridge starts with.
    static NotificationSetup DefaultSetup();
    static void reflect(engine::Reflector<NotificationBridgeBase>& r);

    NotificationSetup RepeatableNotification = DefaultSetup();
    engine::SceneEvent OnLaunchedWithLocalNotification;
    engine::SceneEvent OnLaunchedWithRemoteNotification;

    // Over "FIRST_LAUNCHED_KEY": true once the reminder has been scheduled.
    static bool FirstNotificationLaunched();
    static void FirstNotificationLaunched(bool launched);

    // Puts the default setup back (what adding the component gives).
    void Reset() { RepeatableNotification = DefaultSetup(); }
    void start() override;

protected:
    // Null for a null setup; otherwise a notification with the setup's title and text.
    virtual std::shared_ptr<Notification> CreateNotification(const NotificationSetup* setup);

    std::shared_ptr<INotificationHandler> _notificationHandler;
};

// Reports a launch caused by a notification as one analytics event.
class NotificationToAnalytics : public engine::Component {
    COOKLING_COMPONENT(NotificationToAnalytics, engine::Component)
    static constexpr const char* Category = "Launched With Notification";
    static constexpr const char* Local = "Local";
    static constexpr const char* Remote = "Remote";
    static void reflect(engine::Reflector<NotificationToAnalytics>& r);

    bool _debug = false;  // send a "Local" hit before the first frame

    void LaunchedWithLocal() { Send(Local); }
    void LaunchedWithRemote() { Send(Remote); }
    void start() override;

private:
    void Send(const char* action);
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
};

}  // namespace Orvane::Notifications::Api
