/*
 * Registers the setup's fields for reflection and implements the chained setters, which write
 * straight into the builder's shared notification, so a setter called after Build also changes the
 * object already handed out.
 */
#include "orvane/notifications/notification.h"

#include "engine/core/field_codecs.h"
#include "orvane/framework/errors.h"

namespace Orvane::Notifications::Api {

void NotificationSetup::reflect(engine::Reflector<NotificationSetup>& r) {
    r.field("Title", &NotificationSetup::Title)
        .field("Text", &NotificationSetup::Text)
        .field("AndroidTickerText", &NotificationSetup::AndroidTickerText)
        .field("Interval", &NotificationSetup::Interval);
}

NotificationBuilder& NotificationBuilder::SetTitle(std::string title) {
    _notification->Title = std::move(title);
    return *this;
}

NotificationBuilder& NotificationBuilder::SetText(std::string text) {
    _notification->Text = std::move(text);
    return *this;
}

NotificationBuilder& NotificationBuilder::AddUserData(const std::string& key, std::string value) {
    auto& data = _notification->UserData;
    if (!data) data.emplace();
    // emplace leaves an existing entry untouched, so a repeated key throws with the first value
    // still stored.
    if (!data->emplace(key, std::move(value)).second) throw Common::ArgumentError(Common::duplicateKeyMessage(key));
    return *this;
}

}  // namespace Orvane::Notifications::Api
