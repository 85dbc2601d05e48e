// Delayed calls by name and frame-stepped routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/testkit/testkit.h"

using coretest::journal;
using coretest::Probe;
using testing::ElementsAre;

namespace {

// Each test starts with one active Probe that has already had its first frame, so the frame count
// is 1 and no start entry turns up later in the journal.
class Scheduling : public testing::Test {
protected:
    void SetUp() override {
        engine::ClassDB::add<Probe>();
        t.load(R"([{"name": "P", "components": [{"type": "Probe"}]}])");
        t.frames(1);  // started
        journal().clear();
        probe = &t.comp<Probe>("P");
    }
    testkit::TestWorld t;  // 1/60 s per frame
    Probe* probe = nullptr;
};

TEST_F(Scheduling, InvokeCallsTheNamedMethodOnceItsTimeHasCome) {
    probe->Invoke("Ping", 0.3f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    t.frames(17);  // 0.283 s
    EXPECT_TRUE(journal().empty());
    t.frames(1);  // 0.3 s
    EXPECT_THAT(journal(), ElementsAre("p:Ping"));
    // Half a second more shows that the call is made once and doesn't repeat.
    t.frames(30);
    EXPECT_EQ(journal().size(), 1u);
    EXPECT_FALSE(probe->IsInvoking("Ping"));
}

// The list of errors is compared whole: the unknown name leaves one line with object, class and
// method, and the cancelled call leaves none.
TEST_F(Scheduling, InvokeOfAMissingMethodLogsAndCancelledCallsNeverRun) {
    probe->Invoke("NoSuchMethod", 0);
    probe->Invoke("Ping", 0.1f);
    probe->CancelInvoke("Ping");
    t.frames(10);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(t.log().errors(),
              std::vector<std::string>{"P.Probe.NoSuchMethod: delayed call of a method that does not exist"});
}

TEST_F(Scheduling, DelayedCallsOfADestroyedComponentAreDropped) {
    probe->Invoke("Ping", 0.1f);
    t.world().destroy(probe->objectRef());
    // The call was due after 6 frames (0.1 s at 60 per second), so 20 are more than enough for it
    // to have shown up.
    t.frames(20);
    EXPECT_THAT(journal(), ElementsAre("p:disable", "p:destroy"));
    EXPECT_TRUE(t.log().errors().empty());
}

// The list is taken by reference and used again after the wait, so it has to outlive the routine.
engine::Routine child(std::vector<std::string>& out) {
    out.push_back("child begins");
    co_await engine::NextFrame{};
    out.push_back("child ends");
}

engine::Routine parent(std::vector<std::string>& out, const engine::World& w) {
    out.push_back("start frame " + std::to_string(w.currentOrNull()->time().frameCount));
    co_await engine::NextFrame{};
    out.push_back("next frame " + std::to_string(engine::time().frameCount));
    co_await engine::Seconds{0.5f};
    out.push_back("after 0.5 s at frame " + std::to_string(engine::time().frameCount));
    co_await child(out);
    out.push_back("parent ends");
}

TEST_F(Scheduling, RoutinesWaitFramesSecondsAndOtherRoutines) {
    std::vector<std::string> out;
    // The routine runs up to its first co_await inside this call, which is why a line is there
    // before any further frame.
    probe->StartCoroutine(parent(out, t.world()));
    EXPECT_THAT(out, ElementsAre("start frame 1"));
    t.frames(1);
    EXPECT_THAT(out, ElementsAre("start frame 1", "next frame 2"));
    // The wait of 0.5 s is 30 frames, so it ends in frame 32. The child begins at once and needs
    // one frame more, and the parent goes on when it is done, well within these 40 frames.
    t.frames(40);
    EXPECT_THAT(out, ElementsAre("start frame 1", "next frame 2", "after 0.5 s at frame 32", "child begins",
                                 "child ends", "parent ends"));
    EXPECT_EQ(t.world().scheduler().routineCount(), 0u);
}

// Counts one tick at the start and one for each frame after that, so the count shows exactly how
// often it was resumed.
engine::Routine forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

engine::Routine throwsLater() {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine broke");
}

TEST_F(Scheduling, RoutinesStopWithTheirOwnerAndExceptionsEndOnlyThatRoutine) {
    int ticks = 0;
    probe->StartCoroutine(forever(ticks));
    probe->StartCoroutine(throwsLater());
    t.frames(3);
    // One tick at the start and three frames make 4. The other routine's exception in the first of
    // them didn't stop this one.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(t.log().errors(), std::vector<std::string>{"P.Probe.routine: routine broke"});
    probe->object().setActive(false);  // deactivation stops routines
    t.frames(3);
    EXPECT_EQ(ticks, 4);
    probe->object().setActive(true);
    probe->StartCoroutine(forever(ticks));
    // Destroyed before any frame passes, so the new routine adds only the tick of its start: 4 + 1
    // = 5. The old routine would have raised the count further had reactivation resumed it.
    t.world().destroy(probe->objectRef());
    t.frames(3);
    EXPECT_EQ(ticks, 5) << "runs at start, never once its owner is being destroyed";
    EXPECT_EQ(t.world().scheduler().routineCount(), 0u);
}

}  // namespace
