/*
 * Adds the UI component classes, from the base wrappers to the notification toggle, to the
 * engine's class database in one call.
 */
#include "orvane/ui/module.h"

#include "orvane/ui/notification_toggle_button.h"

namespace Orvane::UI {

void AddComponentClasses() {
    engine::ClassDB::add<Api::UIComponent>();
    engine::ClassDB::add<Api::ButtonBase>();
    engine::ClassDB::add<Api::ImageBase>();
    engine::ClassDB::add<Api::TextBase>();
    engine::ClassDB::add<Api::ToggleBase>();
    engine::ClassDB::add<Notifications::UI::NotificationToggleButton>();
}

}  // namespace Orvane::UI
