// Listener lists of the framework.
#include <gtest/gtest.h>

#include <string>

#include "orvane/framework/event.h"

namespace {

using Event = Orvane::Common::Event<const std::string&>;

// Each subscriber appends its letter and the raised text to one log, so the log shows who ran and
// in which order. With a, b, a subscribed, taking off a removes the third entry and leaves "a2b2";
// removing the first entry instead would leave "b2a2".
TEST(Event, SubscribeAppendsAndUnsubscribeRemovesTheMostRecentEqualOne) {
    Event e;
    std::string log;
    Event::Subscriber a = [&](const std::string& m) { log += "a" + m; };
    Event::Subscriber b = [&](const std::string& m) { log += "b" + m; };
    e += a;
    e += b;
    e += a;
    e.Raise("1");
    EXPECT_EQ(log, "a1b1a1");
    e -= a;
    log.clear();
    e.Raise("2");
    EXPECT_EQ(log, "a2b2") << "the later copy of a went";

    Event::Subscriber never = [&](const std::string&) { log += "never"; };
    e -= never;  // not subscribed: no change
    Event::Subscriber lookalike = [&](const std::string& m) { log += "a" + m; };
    e -= lookalike;  // the same code is not the same subscriber
    log.clear();
    e.Raise("3");
    EXPECT_EQ(log, "a3b3");
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, ARaiseWorksOnTheListAsItWasWhenItBegan) {
    Event e;
    std::string log;
    Event::Subscriber late = [&](const std::string&) { log += "late "; };
    Event::Subscriber second = [&](const std::string&) { log += "second "; };
    // Changes the list from inside a raise: the running raise still calls second and does not
    // reach late, and the next one calls first and then late. The two captured subscribers are
    // declared above because the lambda refers to them.
    Event::Subscriber first = [&](const std::string&) {
        log += "first ";
        e -= second;
        e += late;
    };
    e += first;
    e += second;
    e.Raise("");
    EXPECT_EQ(log, "first second ") << "changes during a raise count from the next one";
    log.clear();
    e.Raise("");
    EXPECT_EQ(log, "first late ");
}

TEST(Event, EmptyListsAndEmptySubscribers) {
    Event e;
    // Has no expectation of its own: it passes when a raise over an empty list simply returns.
    e.Raise("nobody listens");
    e += Event::Subscriber();
    EXPECT_EQ(e.Count(), 0u) << "an empty subscriber is not added";
}

}  // namespace
