#pragma once
// Notifications and how they are built.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/reflection.h"

namespace Orvane::Notifications::Api {

enum class NotificationRepeatInterval : std::int32_t {
    NONE = 0,
    MINUTE = 1,
    HOUR = 2,
    DAY = 3,
    WEEK = 4,
    MONTH = 5,
    YEAR = 6
};

struct Notification {
    std::string Title;
    std::string Text;
    std::optional<std::map<std::string, std::string>> UserData;  // absent until the first entry
};

// A notification as set up in a scene.
struct NotificationSetup {
    std::string Title;
    std::string Text;
    std::string AndroidTickerText;  // carried, not copied into notifications
    NotificationRepeatInterval Interval = NotificationRepeatInterval::WEEK;

    static void reflect(engine::Reflector<NotificationSetup>& r);
};

// Builds one notification; Build returns that same object every time.
class NotificationBuilder {
public:
    NotificationBuilder& SetTitle(std::string title);
    NotificationBuilder& SetText(std::string text);
    // ArgumentError (duplicate key) when `key` is present already.
    NotificationBuilder& AddUserData(const std::string& key, std::string value);
    std::shared_ptr<Notification> Build() const { return _notification; }

private:
    std::shared_ptr<Notification> _notification = std::make_shared<Notification>();
};

}  // namespace Orvane::Notifications::Api

COOKLING_ENUM_NAMES(Orvane::Notifications::Api::NotificationRepeatInterval, "NONE", "MINUTE", "HOUR", "DAY", "WEEK",
                    "MONTH", "YEAR")
