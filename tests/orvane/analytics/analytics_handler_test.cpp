// The analytics handler: forwarding and its session object.
#include <gtest/gtest.h>

#include "orvane/analytics/analytics_behaviour.h"
#include "orvane/analytics/analytics_service.h"
#include "orvane/framework/errors.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace Orvane::Analytics::Api;

// Turns each call into one line of text, so a single list comparison checks the arguments, the
// order and the number of calls. A missing label is written as "<null>" to tell it from an empty
// one, and an exception gets its "|fatal" ending only when the flag is true.
struct RecordingService : IAnalyticsService {
    std::vector<std::string> calls;
    void LogEvent(const std::string& c, const std::string& a, const std::optional<std::string>& l,
                  std::int64_t v) override {
        calls.push_back("event " + c + "|" + a + "|" + (l ? *l : "<null>") + "|" + std::to_string(v));
    }
    void LogException(const std::string& d, bool f) override {
        calls.push_back("exception " + d + (f ? "|fatal" : ""));
    }
    void LogScreen(const std::string& t) override { calls.push_back("screen " + t); }
    void LogSocial(const std::string& n, const std::string& a, const std::string& t) override {
        calls.push_back("social " + n + "|" + a + "|" + t);
    }
    void StartSession() override { calls.push_back("start"); }
    void StopSession() override { calls.push_back("stop"); }
};

// No frame is stepped here: the session component would reach the framework's own handler.
TEST(AnalyticsHandler, ForwardsEachCallOnceUnchanged) {
    // Needed although no scene is loaded: constructing a handler creates its session object in the
    // current world.
    testkit::TestWorld tw;
    auto service = std::make_shared<RecordingService>();
    AnalyticsHandler handler(service);
    EXPECT_EQ(handler.AnalyticsService(), service);
    handler.LogEvent("Cat", "Act", std::nullopt, 0);
    // The value does not fit in 32 bits and is negative, so a narrowing or a lost sign on the way
    // would change the recorded text.
    handler.LogEvent("Cat", "Act", "Label", -9000000000LL);
    handler.LogException("boom", true);
    handler.LogScreen("Home");
    handler.LogSocial("net", "like", "dish");
    handler.StartSession();
    handler.StopSession();
    // The whole list is compared, so a call forwarded twice or an extra start from the session
    // object would fail here as well.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"event Cat|Act|<null>|0", "event Cat|Act|Label|-9000000000",
                                                        "exception boom|fatal", "screen Home", "social net|like|dish",
                                                        "start", "stop"}));
}

TEST(AnalyticsHandler, CreatesOneSessionObjectThatSurvivesLoads) {
    testkit::TestWorld tw;
    // The constructor alone makes the session object; no load or frame is needed before it can be
    // found.
    AnalyticsHandler handler(std::make_shared<RecordingService>());
    auto sessions = tw.world().findAll<AnalyticsBehaviourSession>();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->name(), "AnalyticsBehaviourSession");
    // The object sits in the survivor scene from the start, rather than being moved there on its
    // first frame.
    EXPECT_EQ(sessions[0]->object().scene(), &tw.scenes().survivorScene())
        << "kept even if a load is requested before its first frame";
    // A handler without a service is refused on construction, so a null never gets as far as a
    // forwarded call.
    EXPECT_THROW(AnalyticsHandler(nullptr), Orvane::Common::ArgumentNullError);
}

}  // namespace
