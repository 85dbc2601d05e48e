// The animator: sampled poses, loop and hold, triggers and transitions, restarts, the enabled flag,
// animation events and the scene-file form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/testkit/testkit.h"

using engine::Animator;
using testing::ElementsAre;

namespace {

// Receives animation events on the animator's object and writes them down.
class EventLog : public engine::Component {
    COOKLING_COMPONENT(EventLog, engine::Component)
    static void reflect(engine::Reflector<EventLog>& r) {
        // These are the names an event's "method" field can reach on this component. "Nobody" is
        // left out, and the missing-receiver test relies on that.
        r.method("Mark", &EventLog::Mark).method("Count", &EventLog::Count).method("Switch", &EventLog::Switch);
    }
    void Mark() { calls.push_back("Mark"); }
    // The argument goes into the entry, so an event with "arg": 2 is logged as "Count 2" and a
    // lost argument shows up in the comparison.
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    // Runs from inside the animator's own event handling, so Play changes the state while the
    // events of the old one are still being worked through.
    void Switch() {
        calls.push_back("Switch");
        getComponent<Animator>()->Play("Other");
    }
    // Entries in call order; the event tests compare the whole list, so a missing, repeated or
    // misplaced call fails them.
    std::vector<std::string> calls;
};
COOKLING_DEFINE_COMPONENT(EventLog)

class AnimatorTest : public testing::Test {
protected:
    // The scenes name EventLog as a component type, so it is registered here, before a test body
    // calls load.
    void SetUp() override { engine::ClassDB::add<EventLog>(); }

    // One animator on "Anim" with the given states and transitions, over a child "Box".
    void load(const std::string& states, const std::string& transitions = "[]", const std::string& extra = "") {
        // The pieces are pasted into the JSON as they are: `states` and `transitions` must be
        // whole arrays, and `extra` must start with a comma, as in `, "defaultState": "Move"`,
        // because it follows the transitions.
        t.load(R"([{"name": "Anim", "components": [{"type": "EventLog"},
                    {"type": "Animator", "states": )" +
               states + R"(, "transitions": )" + transitions + extra + R"(}],
                    "children": [{"name": "Box"}]}])");
    }
    Animator& anim() { return t.comp<Animator>("Anim"); }
    float boxX() { return t.obj("Anim/Box").transform().localPosition().x; }
    std::vector<std::string>& events() { return t.comp<EventLog>("Anim").calls; }

    testkit::TestWorld t;
};

// A state "Move": Box.x goes 0 -> 100 over one second.
std::string move(bool loop) {
    // With a length of 1, normalizedTime equals the seconds played and Box.x is 100 times that
    // within a pass: 0.25 s gives x = 25.
    return R"({"name": "Move", "length": 1, "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "tracks": [{"path": "Box", "property": "localPosition", "keys": [[0, [0, 0]], [1, [100, 0]]]}]})";
}

// ---- sampled poses ------------------------------------------------------------------------------

struct Pose {
    // Seconds into the state, which is 2 s long; the test halves it for Play.
    float time;
    engine::Vec3 boxLocal;  // localPosition, two-number keys: z stays 5
    float boxScale;         // uniform
    float boxRotationZ;
    engine::Vec3 farWorld;  // world position, under a parent at x = 5
    float imageAlpha;
    const char* sprite;
    bool flagActive;
    float opacity;  // fade group added on the animator's own object
    engine::Vec2 anchored;
};

// GoogleTest finds this overload through the argument's namespace and shows a case as "t=0.5";
// otherwise it would dump the struct's bytes, the sprite pointer among them.
void PrintTo(const Pose& p, std::ostream* os) { *os << "t=" << p.time; }

class AnimatorPoses : public AnimatorTest, public testing::WithParamInterface<Pose> {};

TEST_P(AnimatorPoses, AreTheKeysInterpolatedOrStepped) {
    // The parent stands at x = 5 so that local and world tracks give different results: Far's
    // first "position" key must read back as world x = 1, not 6. The tracks also end at different
    // times, which shows that a finished one keeps its last value while others go on.
    t.load(R"([{"name": "Anim", "transform": {"position": [5, 0, 0]}, "components": [{"type": "Animator",
        "states": [{"name": "S", "length": 2, "tracks": [
          {"path": "Box", "property": "localPosition", "keys": [[0, [0, 0]], [1, [100, 50]], [2, [100, 150]]]},
          {"path": "Box", "property": "scale", "keys": [[0, 1], [1, 2]]},
          {"path": "Box", "property": "rotation", "keys": [[0, 0], [2, 90]]},
          {"path": "Far", "property": "position", "keys": [[0, [1, 1, 0]], [1, [3, 3, 0]]]},
          {"path": "Img", "property": "imageAlpha", "keys": [[0, 1], [1, 0]]},
          {"path": "Img", "property": "sprite", "keys": [[0, "sprites/ui/btn_close.svg"], [1, "sprites/ui/btn_next.svg"]]},
          {"path": "Flag", "property": "active", "keys": [[0, true], [0.5, false], [1.5, true]]},
          {"path": "", "property": "opacity", "keys": [[0, 0], [1, 1]]},
          {"path": "Panel", "property": "anchoredPosition", "keys": [[0, [0, 0]], [2, [200, -100]]]}]}]}],
       "children": [{"name": "Box", "transform": {"position": [0, 0, 5]}},
                    {"name": "Far"},
                    {"name": "Img", "components": [{"type": "Image"}]},
                    {"name": "Flag"},
                    {"name": "Panel", "rect": {"sizeDelta": [10, 10]}}]}])");
    engine::Object& a = t.obj("Anim");
    const Pose& p = GetParam();
    // Fetched before Play, since the pose may switch the object off and the check must not depend
    // on finding it afterwards.
    auto* flag = a.transform().find("Flag").get();
    // The third argument is a fraction of the state's length: 0.5 s becomes 0.25, and 3 s becomes
    // 1.5, past the end. No frame runs before the checks, so Play itself has to apply the pose.
    a.getComponent<Animator>()->Play("S", 0, p.time / 2);

    const engine::Transform& box = t.obj("Anim/Box").transform();
    EXPECT_NEAR(box.localPosition().x, p.boxLocal.x, 1e-3);
    EXPECT_NEAR(box.localPosition().y, p.boxLocal.y, 1e-3);
    // The key gives x and y alone, so z must keep the 5 from the scene.
    EXPECT_NEAR(box.localPosition().z, 5, 1e-6);
    EXPECT_NEAR(box.localScale().x, p.boxScale, 1e-5);
    // A one-number scale key sets z as well as x.
    EXPECT_NEAR(box.localScale().z, p.boxScale, 1e-5);
    EXPECT_NEAR(box.localEulerAngles().z, p.boxRotationZ, 1e-2);
    engine::Vec3 far = t.obj("Anim/Far").transform().position();
    EXPECT_NEAR(far.x, p.farWorld.x, 1e-4);
    EXPECT_NEAR(far.y, p.farWorld.y, 1e-4);
    auto& img = t.comp<engine::Image>("Anim/Img");
    EXPECT_NEAR(img.color.a, p.imageAlpha, 1e-5);
    EXPECT_EQ(img.sprite->path, p.sprite);
    EXPECT_EQ(flag->activeSelf(), p.flagActive);
    // The scene gives "Anim" no CanvasGroup, so the opacity track must have added one. This is an
    // ASSERT because the next line dereferences it.
    ASSERT_NE(a.getComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NEAR(a.getComponent<engine::CanvasGroup>()->alpha, p.opacity, 1e-5);
    engine::Vec2 anchored = t.comp<engine::RectTransform>("Anim/Panel").anchoredPosition();
    EXPECT_NEAR(anchored.x, p.anchored.x, 1e-3);
    EXPECT_NEAR(anchored.y, p.anchored.y, 1e-3);
}

// At 0.5 s, Box is half way to its first key (50, 25), but rotation has done a quarter of its two
// seconds: 90 * 0.25 = 22.5. Sprite and active don't blend: the old sprite stays until 1 s, while
// the flag turns false exactly on its key at 0.5 s. At 1.5 s, Box.y is half way from 50 to 150, so
// 100.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorPoses,
    testing::Values(
        Pose{0, {0, 0, 5}, 1, 0, {1, 1, 0}, 1, "sprites/ui/btn_close.svg", true, 0, {0, 0}},
        Pose{0.5f, {50, 25, 5}, 1.5f, 22.5f, {2, 2, 0}, 0.5f, "sprites/ui/btn_close.svg", false, 0.5f, {50, -25}},
        Pose{1, {100, 50, 5}, 2, 45, {3, 3, 0}, 0, "sprites/ui/btn_next.svg", false, 1, {100, -50}},
        Pose{1.5f, {100, 100, 5}, 2, 67.5f, {3, 3, 0}, 0, "sprites/ui/btn_next.svg", true, 1, {150, -75}},
        // Past the end of a non-looping state: the last frame.
        Pose{3, {100, 150, 5}, 2, 90, {3, 3, 0}, 0, "sprites/ui/btn_next.svg", true, 1, {200, -100}}));

// ---- time --------------------------------------------------------------------------------------

class AnimatorLoop : public AnimatorTest, public testing::WithParamInterface<bool> {};

// After 1.25 s a loop is a quarter into its second pass, x = 25, and a held state stays at 100.
// normalizedTime is 1.25 for both: it isn't wrapped by a loop or stopped at 1 by the end.
TEST_P(AnimatorLoop, WrapsALoopAndHoldsTheLastFrameOtherwise) {
    bool loop = GetParam();
    load("[" + move(loop) + "]");
    anim().Play("Move");
    t.seconds(1.25f);
    EXPECT_NEAR(boxX(), loop ? 25 : 100, 0.1);
    EXPECT_NEAR(anim().normalizedTime(), 1.25, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(LoopAndHold, AnimatorLoop, testing::Bool());

TEST_F(AnimatorTest, AFinishedStateLeavesItsObjectsToOtherCode) {
    load("[" + move(false) + "]");
    anim().Play("Move");
    t.seconds(1.1f);
    // The state ended at 1 s and has had time to write its last frame. If it kept writing, the
    // next three frames would put x back to 100.
    t.obj("Anim/Box").transform().setLocalPosition({7, 0, 0});
    t.frames(3);
    EXPECT_EQ(boxX(), 7);
}

TEST_F(AnimatorTest, PlayRestartsFromTheStartEvenWhilePlayingAndShowsThePoseAtOnce) {
    load("[" + move(true) + "]");
    anim().Play("Move");
    t.seconds(0.5f);
    // Makes sure the box has moved, or the zero below would prove nothing.
    ASSERT_NEAR(boxX(), 50, 0.1);
    anim().Play("Move");
    // Read with no frame in between, so the zero comes from Play and not from the next update.
    EXPECT_EQ(boxX(), 0);
    EXPECT_EQ(anim().normalizedTime(), 0);
    t.seconds(0.25f);
    EXPECT_NEAR(boxX(), 25, 0.1);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsTime) {
    load("[" + move(true) + "]");
    anim().Play("Move");
    t.seconds(0.25f);
    anim().setEnabled(false);
    // Had time run on here, the state would stand at 0.75 and end the test at 1.0 instead of 0.5.
    // A restart on enabling would give x = 25.
    t.seconds(0.5f);
    EXPECT_NEAR(anim().normalizedTime(), 0.25, 1e-3);
    EXPECT_NEAR(boxX(), 25, 0.1);
    anim().setEnabled(true);
    t.seconds(0.25f);
    EXPECT_NEAR(boxX(), 50, 0.1);
}

TEST_F(AnimatorTest, TheDefaultStatePlaysFromTheStart) {
    load("[" + move(true) + "]", "[]", R"(, "defaultState": "Move")");
    // The state is already current after loading, with no Play and no frame.
    EXPECT_EQ(anim().currentState(), "Move");
    t.seconds(0.5f);
    EXPECT_NEAR(boxX(), 50, 0.1);
}

// ---- triggers ----------------------------------------------------------------------------------

const char* kDoor =
    R"([{"name": "Closed", "length": 1}, {"name": "Open", "length": 1}, {"name": "Ajar", "length": 1}])";
// "Nowhere" is deliberately absent from kDoor, for the test of a transition to an unknown state.
const char* kDoorTransitions = R"([{"from": "any", "to": "Open", "trigger": "Open"},
                                   {"from": "Open", "to": "Closed", "trigger": "Close"},
                                   {"from": "Closed", "to": "Nowhere", "trigger": "Break"}])";

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionFromTheCurrentStateUsesThem) {
    load(kDoor, kDoorTransitions, R"(, "defaultState": "Closed")");
    anim().SetTrigger("Close");  // no transition from Closed uses it: it waits
    t.frames(2);
    EXPECT_EQ(anim().currentState(), "Closed");
    EXPECT_TRUE(anim().isTriggerSet("Close"));

    anim().SetTrigger("Open");
    t.frames(1);
    EXPECT_EQ(anim().currentState(), "Open");
    EXPECT_FALSE(anim().isTriggerSet("Open"));
    // The frame that takes a transition doesn't also advance the new state.
    EXPECT_EQ(anim().normalizedTime(), 0);
    // One transition is taken per frame here: "Close" was already set when "Open" was entered, yet
    // it waits for this frame.
    t.frames(1);  // the waiting trigger now has a transition
    EXPECT_EQ(anim().currentState(), "Closed");

    // "any" also leaves a state that was entered with Play.
    anim().Play("Ajar");
    anim().SetTrigger("Open");
    t.frames(1);
    EXPECT_EQ(anim().currentState(), "Open");
}

TEST_F(AnimatorTest, AResetTriggerTakesNoTransition) {
    load(kDoor, kDoorTransitions, R"(, "defaultState": "Closed")");
    anim().SetTrigger("Open");
    anim().ResetTrigger("Open");
    anim().ResetTrigger("Never set");
    t.frames(2);
    EXPECT_EQ(anim().currentState(), "Closed");
}

TEST_F(AnimatorTest, UnknownStatesAndLayersLogOneLineAndChangeNothing) {
    load(kDoor, kDoorTransitions, R"(, "defaultState": "Open")");
    // Moves the time off zero, so that a wrong restart of "Open" would be seen below.
    t.frames(6);
    float before = anim().normalizedTime();
    t.log().clear();
    anim().Play("Missing");
    // "Open" exists, so the bad layer alone must stop this call from restarting it.
    anim().Play("Open", 3);
    EXPECT_EQ(anim().currentState(), "Open");
    EXPECT_EQ(anim().normalizedTime(), before);
    EXPECT_THAT(t.log().errors(),
                ElementsAre("Anim.Animator: no animation state \"Missing\"", "Anim.Animator: no animation layer 3"));

    // A transition to a state that is not there: one line, and the trigger is used up.
    anim().Play("Closed");
    anim().SetTrigger("Break");
    // Three frames, because a trigger left set would log the line again on the later ones.
    t.frames(3);
    EXPECT_EQ(t.log().count("transition to unknown state \"Nowhere\""), 1);
    EXPECT_EQ(anim().currentState(), "Closed");
}

// ---- events ------------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsAreCalledByNameWhenTimePassesThemOnEveryLoop) {
    // The events are listed out of time order on purpose; they must still fire by time. In 2.1 s
    // the passes reach 0, 0.5, 1, 1.5 and 2, which makes five calls, with 0.1 s to spare for
    // rounding.
    load(R"([{"name": "Spin", "length": 1, "loop": true,
              "events": [{"time": 0.5, "method": "Count", "arg": 2}, {"time": 0, "method": "Mark"}]}])");
    anim().Play("Spin");
    t.seconds(2.1f);
    EXPECT_THAT(events(), ElementsAre("Mark", "Count 2", "Mark", "Count 2", "Mark"));
}

// Uses its own world for the quarter-second step, which floats hold exactly. An event on the
// border of two frames must count for one of them, not both: eight frames end at 2.0 s and give
// five calls.
TEST(AnimatorEvents, FireOnceWhenAFrameEndsExactlyOnThem) {
    testkit::TestWorld t(COOKLING_ASSETS_DIR, 0.25f);  // frames land exactly on the event times
    engine::ClassDB::add<EventLog>();
    t.load(R"([{"name": "Anim", "components": [{"type": "EventLog"}, {"type": "Animator", "defaultState": "Spin",
                "states": [{"name": "Spin", "length": 1, "loop": true,
                            "events": [{"time": 0, "method": "Mark"}, {"time": 0.5, "method": "Count", "arg": 5}]}]}]}])");
    t.frames(8);  // two passes, ending on the start of the third
    EXPECT_THAT(t.comp<EventLog>("Anim").calls, ElementsAre("Mark", "Count 5", "Mark", "Count 5", "Mark"));
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldStatesEvents) {
    // "Mark" shares its time with "Switch" and comes after it, so it is due in the same frame and
    // must still be dropped once the state has changed.
    load(R"([{"name": "Go", "length": 1, "events": [{"time": 0.1, "method": "Switch"}, {"time": 0.1, "method": "Mark"},
                                                   {"time": 0.9, "method": "Nobody"}]},
             {"name": "Other", "length": 1}])");
    anim().Play("Go");
    t.seconds(1.5f);
    EXPECT_THAT(events(), ElementsAre("Switch"));
    EXPECT_EQ(anim().currentState(), "Other");
    // "Nobody" at 0.9 s would have logged this if the events of "Go" had continued after the
    // switch.
    EXPECT_EQ(t.log().count("has no receiver"), 0);

    // Starting at 0.5 skips both events at 0.1, so "Switch" can't end the state again before 0.9
    // is reached.
    anim().Play("Go", 0, 0.5f);  // from half way: only the late event, which nobody receives
    t.seconds(0.5f);
    EXPECT_EQ(t.log().count("Anim.Animator: animation event \"Nobody\" has no receiver"), 1);
}

// ---- scene files -------------------------------------------------------------------------------

struct BadTrack {
    const char* track;
    // Matched as a substring, so a row can stop before the list of allowed names.
    const char* message;  // part of the load error
};
// Test names show the case, not its bytes.
void PrintTo(const BadTrack& c, std::ostream* os) { *os << c.message; }

class AnimatorFileErrors : public AnimatorTest, public testing::WithParamInterface<BadTrack> {};

TEST_P(AnimatorFileErrors, NameTheTrackAndWhatWasExpected) {
    // The bad track is the sole one in the sole state, hence the index 0 for both in the expected
    // paths.
    std::string states = R"([{"name": "S", "tracks": [)" + std::string(GetParam().track) + "]}]";
    // Loading must fail by throwing; the text is then read from the log, not from the exception.
    EXPECT_ANY_THROW(load(states));
    EXPECT_TRUE(t.log().has(GetParam().message)) << testing::PrintToString(t.log().errors());
}

// Paths count from zero, and in a key [0] is the time and [1] the value. So keys[1] blames the
// second key, whose time 0 follows 1, and keys[1][1] blames its value, a pair where the first key
// had a single number.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorFileErrors,
    testing::Values(
        BadTrack{R"({"property": "colour", "keys": [[0, 1]]})", "states[0].tracks[0].property: expected a property ("},
        BadTrack{R"({"property": "scale", "keys": [[1, 1], [0, 2]]})",
                 "tracks[0].keys[1]: expected keys in time order"},
        BadTrack{R"({"property": "scale", "keys": [[0, 1], [1, [2, 2]]]})",
                 "keys[1][1]: expected a value of the same form"},
        BadTrack{R"({"property": "active", "keys": [[0, "yes"]]})", "keys[0][1]: expected true or false"},
        BadTrack{R"({"property": "rotation", "keys": [[0, [1, 2]]]})", "keys[0][1]: expected a rotation"},
        BadTrack{R"({"property": "opacity", "keys": []})", "tracks[0].keys: expected an array of keys"},
        BadTrack{R"({"property": "opacity", "keys": [[0, 1]], "curve": "ease"})", "tracks[0].curve: expected one of"}));

}  // namespace
