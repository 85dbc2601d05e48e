/*
 * Turns calls on the spy back ends into log lines and makes the spies available before the first
 * test runs. A static initialiser hands GoogleTest an environment whose SetUp loads the spy module
 * first and the framework's modules second. A test that needs untouched process state passes its
 * body to inFreshProcess, which reports the outcome through the child's exit code. The spies'
 * control and record fields are static, so they keep their values from test to test within one
 * process.
 */
#include "tests/orvane/bootstrap/spy_services.h"

#include <gtest/gtest-spi.h>

#include <cstdio>

#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace spies {

using engine::log::info;

SpyLocalNotification::SpyLocalNotification() {
    // Counted before the refusal check, so a construction that throws still adds one.
    ++attempts;
    if (refuse) throw std::runtime_error("spy refuses");
    info("spy: local created");
}

void SpyLocalNotification::SetEnabledState(bool on) { info(std::string("spy: local enabled ") + (on ? "on" : "off")); }

void SpyLocalNotification::ScheduleRepeatingNotification(
    const engine::DateTime& date, Orvane::Notifications::Api::NotificationRepeatInterval interval,
    std::shared_ptr<Orvane::Notifications::Api::Notification> n) {
    lastDate = date;
    info("spy: schedule repeating " + std::to_string(int(interval)) + " " + (n ? n->Title + " / " + n->Text : "null"));
}

SpyAnalytics::SpyAnalytics() { info("spy: analytics created"); }
void SpyAnalytics::LogEvent(const std::string& c, const std::string& a, const std::optional<std::string>& l,
                            std::int64_t v) {
    info("spy: event " + c + " / " + a + " / " + l.value_or("null") + " / " + std::to_string(v));
}
void SpyAnalytics::LogException(const std::string& d, bool fatal) {
    info("spy: exception " + d + (fatal ? " fatal" : ""));
}
void SpyAnalytics::LogScreen(const std::string& title) { info("spy: screen " + title); }
void SpyAnalytics::LogSocial(const std::string& n, const std::string& a, const std::string& t) {
    info("spy: social " + n + " " + a + " " + t);
}
void SpyAnalytics::StartSession() { info("spy: start session"); }
void SpyAnalytics::StopSession() { info("spy: stop session"); }

void inFreshProcess(const std::function<void()>& body) {
    // The threadsafe style starts the test binary again for the child, so statics begin at their
    // initial values. The child repeats the enclosing test up to this EXPECT_EXIT, so code placed
    // before the call runs there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 when it recorded no failure and with 1 otherwise; the parent accepts
    // 0 alone.
    EXPECT_EXIT(
        {
            // The child keeps its failures and writes them to stderr, which the parent shows.
            ::testing::TestPartResultArray failures;
            {
                ::testing::ScopedFakeTestPartResultReporter keep(&failures);
                body();
            }
            for (int i = 0; i < failures.size(); ++i) {
                const ::testing::TestPartResult& r = failures.GetTestPartResult(i);
                std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
            }
            std::exit(failures.size() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

class SpyServices : public ::testing::Environment {
public:
    void SetUp() override {
        engine::ClassRegistry::global().load("Test.Spies", [](engine::ModuleBuilder& m) {
            m.add<SpyLocalNotification>().implements<Orvane::Notifications::Api::ILocalNotification>().constructor<>();
            m.add<SpyAnalytics>().implements<Orvane::Analytics::Api::IAnalyticsService>().constructor<>();
        });
        Orvane::LoadFrameworkModules();
    }
};

// GoogleTest takes ownership of the environment, so nothing deletes it here.
[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new SpyServices);

}  // namespace

}  // namespace spies
