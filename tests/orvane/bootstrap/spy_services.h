#pragma once
// Services that write every call they receive to the debug log ("spy: ..."), so a test sees them
// in order among the framework's own lines. This test program loads them into the global class
// registry ahead of the framework's modules, so the bootstrap picks them for "default": the local
// notification back end and the analytics back end are spies; every other service is the real one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "orvane/analytics/analytics_service.h"
#include "orvane/notifications/notification_services.h"

namespace spies {

struct SpyLocalNotification : Orvane::Notifications::Api::NullLocalNotificationService {
    static constexpr std::string_view FullName = "Test.Spies.SpyLocalNotification";
    static inline bool refuse = false;  // the constructor fails (a failing bootstrap)
    static inline int attempts = 0;
    static inline engine::DateTime lastDate{};

    SpyLocalNotification();
    void SetEnabledState(bool on) override;
    void ScheduleRepeatingNotification(const engine::DateTime& date,
                                       Orvane::Notifications::Api::NotificationRepeatInterval interval,
                                       std::shared_ptr<Orvane::Notifications::Api::Notification> n) override;
};

struct SpyAnalytics : Orvane::Analytics::Api::IAnalyticsService {
    static constexpr std::string_view FullName = "Test.Spies.SpyAnalytics";
    SpyAnalytics();
    void LogEvent(const std::string& c, const std::string& a, const std::optional<std::string>& l,
                  std::int64_t v) override;
    void LogException(const std::string& d, bool fatal) override;
    void LogScreen(const std::string& title) override;
    void LogSocial(const std::string& n, const std::string& a, const std::string& t) override;
    void StartSession() override;
    void StopSession() override;
};

// Runs `body` in a new run of this test program (a fresh process in which OrvaneManager has not
// bootstrapped yet); ordinary EXPECTs inside it decide the outcome.
void inFreshProcess(const std::function<void()>& body);

}  // namespace spies
