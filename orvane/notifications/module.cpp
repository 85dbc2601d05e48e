/*
 * Lists the notification interfaces with their null implementations for the class registry, and
 * adds the notification scene components to the engine's class database.
 */
#include "orvane/notifications/module.h"

#include "orvane/notifications/notification_components.h"
#include "orvane/notifications/notification_services.h"

namespace Orvane::Notifications {

void ListClasses(engine::ModuleBuilder& m) {
    m.add<Api::ILocalNotification>();
    m.add<Api::IRemoteNotification>();
    // Constructible without arguments, matching the empty argument list with which Bootstrap
    // requests its services.
    m.add<Api::NullLocalNotificationService>().implements<Api::ILocalNotification>().constructor<>();
    m.add<Api::NullRemoteNotificationService>().implements<Api::IRemoteNotification>().constructor<>();
}

void AddComponentClasses() {
    engine::ClassDB::add<Api::NotificationBridgeBase>();
    engine::ClassDB::add<Api::NotificationToAnalytics>();
}

}  // namespace Orvane::Notifications
