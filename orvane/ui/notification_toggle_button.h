#pragma once
// A toggle that turns the user's notification setting on and off. It does not set the toggle
// from the stored setting.
#include <memory>

#include "orvane/notifications/notification_handler.h"
#include "orvane/ui/ui_components.h"

namespace Orvane::Notifications::UI {

class NotificationToggleButton : public Orvane::UI::Api::ToggleBase {
    COOKLING_COMPONENT(NotificationToggleButton, Orvane::UI::Api::ToggleBase)
    // Publishes OnValueChanged, so a scene can wire the toggle control's change event to it.
    static void reflect(engine::Reflector<NotificationToggleButton>& r);

protected:
    void onEnabled() override;
    void onDisabled() override {}
    // Stores the setting and passes it to the notification services.
    void OnValueChanged(bool isEnabled) override;

private:
    std::shared_ptr<Api::INotificationHandler> _notificationsHandler;
};

}  // namespace Orvane::Notifications::UI
