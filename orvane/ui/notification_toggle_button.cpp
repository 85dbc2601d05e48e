/*
 * Passes a toggle's new value to the notification handler, which is fetched on first need and then
 * kept for later changes.
 */
#include "orvane/ui/notification_toggle_button.h"

#include "orvane/bootstrap/orvane_manager.h"

namespace Orvane::Notifications::UI {

COOKLING_DEFINE_COMPONENT(NotificationToggleButton)

void NotificationToggleButton::reflect(engine::Reflector<NotificationToggleButton>& r) {
    r.method("OnValueChanged", &NotificationToggleButton::OnValueChanged);
}

void NotificationToggleButton::onEnabled() {
    // Enabling only fetches the handler; the stored setting is neither read nor changed until
    // OnValueChanged runs.
    if (!_notificationsHandler) _notificationsHandler = OrvaneManager::NotificationHandler();
}

void NotificationToggleButton::OnValueChanged(bool isEnabled) {
    if (!_notificationsHandler) _notificationsHandler = OrvaneManager::NotificationHandler();  // called before enabling
    _notificationsHandler->SetEnabledState(isEnabled);
}

}  // namespace Orvane::Notifications::UI
