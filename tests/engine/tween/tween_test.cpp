// Tweens in a headless world: timing and end values per ease and loop type, callbacks by name,
// replacement, stopping, pausing, destruction and argument checking.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/core/field_codecs.h"
#include "engine/tween/tween_system.h"
#include "tests/testkit/testkit.h"

namespace {

using engine::ObjectRef;
using engine::Vec3;
using engine::tween::Args;
using engine::tween::EaseType;
using engine::tween::LoopType;
namespace tween = engine::tween;

// One list shared by the receivers of a test, which keeps the order of calls across objects. It is
// static and outlives a single test, so the fixture empties it before each one.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Records the tween callbacks it receives as "<label>:<call>".
class TweenReceiver : public engine::Component {
    COOKLING_COMPONENT(TweenReceiver, engine::Component)
    static void reflect(engine::Reflector<TweenReceiver>& r) {
        // Tweens find callbacks by these strings, so a method a test names in onComplete or
        // onupdate has to be registered here under that very name. The label is filled from the
        // scene's JSON.
        r.field("label", &TweenReceiver::label)
            .method("Done", &TweenReceiver::Done)
            .method("DoneWith", &TweenReceiver::DoneWith)
            .method("OnValue", &TweenReceiver::OnValue)
            .method("StopAll", &TweenReceiver::StopAll)
            .method("MoveHome", &TweenReceiver::MoveHome);
    }

    std::string label;
    // Update values are kept out of the journal, so a test can count and compare them as numbers
    // while the journal still shows whether a completion came.
    std::vector<float> values;

    void Done() { note("Done"); }
    void DoneWith(int n) { note("DoneWith " + std::to_string(n)); }
    void OnValue(float v) { values.push_back(v); }
    // Takes a float because it serves as an onupdate callback. Used on the object being tweened,
    // it stops the very tween that is calling it.
    void StopAll(float) { tween::Stop(objectRef()); }
    // Starts the next tween from inside a callback.
    void MoveHome() {
        note("MoveHome");
        // Both tweens start from wherever the object is at the call and replace a running move or
        // scale. Called again and again, this therefore leaves two tweens on the object, not a
        // growing number.
        tween::MoveTo(objectRef(), {{"position", Vec3{0, 0, 0}}, {"time", 0.5f}});
        tween::ScaleTo(objectRef(), {{"scale", Vec3{3, 3, 3}}, {"time", 0.5f}});
    }

private:
    // The label comes first, so an entry tells which object was called as well as the method:
    // "script:DoneWith 7".
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};
COOKLING_DEFINE_COMPONENT(TweenReceiver)

// Item (with a child) at the origin, a separate Script object, and Nested under a moved, scaled
// Parent; Item and Script carry receivers.
constexpr const char* kScene = R"([
  {"name": "Item", "components": [{"type": "TweenReceiver", "label": "item"}],
   "children": [{"name": "Child"}]},
  {"name": "Script", "components": [{"type": "TweenReceiver", "label": "script"}]},
  {"name": "Parent", "transform": {"position": [10, 0, 0], "scale": [2, 2, 2]},
   "children": [{"name": "Nested"}]}
])";

class Tweens : public ::testing::Test {
protected:
    // The order matters: the component class is registered before the scene that names it is
    // loaded, and the log is cleared after loading, so that the tests count just the lines their
    // own steps cause.
    Tweens() {
        engine::ClassDB::add<TweenReceiver>();
        journal().clear();
        w.load(kScene);
        w.log().clear();
    }
    ObjectRef ref(const std::string& path) { return w.obj(path).ref(); }
    Vec3 position(const std::string& path) { return w.obj(path).transform().position(); }
    // Local scale, where position() above gives the world position: the same spaces that ScaleTo
    // and MoveTo work in.
    Vec3 scale(const std::string& path) { return w.obj(path).transform().localScale(); }

    testkit::TestWorld w;
};

// ---- timing and end values -----------------------------------------------------------------

TEST_F(Tweens, TimingAndEndValuesPerEaseAndLoopType) {
    enum class Kind { Move, Scale };
    struct Case {
        const char* name;
        Kind kind;
        EaseType ease;
        LoopType loop;
        // Together with the loop type this gives the progress. Ping-pong after 75 frames is 1.25
        // s, a quarter of the way back, so 0.75; a loop after 150 frames is 2.5 s, half way
        // through its third pass, so 0.5.
        int frames;      // at 1/60 s; every tween lasts 1 s and goes 0 -> 10 (scale 1 -> 11)
        float progress;  // expected fraction of the way, as the curve gives it
        int running;     // tweens left on the object
    } cases[] = {
        {"linear half way", Kind::Move, EaseType::linear, LoopType::none, 30, 0.5f, 1},
        {"linear ends exactly", Kind::Move, EaseType::linear, LoopType::none, 60, 1, 0},
        {"linear stays at the end", Kind::Move, EaseType::linear, LoopType::none, 90, 1, 0},
        {"spring overshoots", Kind::Move, EaseType::spring, LoopType::none, 24, tween::ease(EaseType::spring, 0.4f), 1},
        {"spring ends exactly", Kind::Move, EaseType::spring, LoopType::none, 60, 1, 0},
        {"loop ends its pass exactly", Kind::Move, EaseType::linear, LoopType::loop, 60, 1, 1},
        {"loop restarts from the start", Kind::Move, EaseType::linear, LoopType::loop, 66, 0.1f, 1},
        {"loop in its third pass", Kind::Move, EaseType::linear, LoopType::loop, 150, 0.5f, 1},
        {"ping-pong comes back", Kind::Move, EaseType::linear, LoopType::pingPong, 75, 0.75f, 1},
        {"ping-pong back at the start", Kind::Move, EaseType::linear, LoopType::pingPong, 120, 0, 1},
        {"ping-pong goes out again", Kind::Move, EaseType::linear, LoopType::pingPong, 135, 0.25f, 1},
        {"scale half way", Kind::Scale, EaseType::linear, LoopType::none, 30, 0.5f, 1},
        {"scale spring ends exactly", Kind::Scale, EaseType::spring, LoopType::none, 60, 1, 0},
        {"scale ping-pong", Kind::Scale, EaseType::linear, LoopType::pingPong, 90, 0.5f, 1},
    };
    ObjectRef item = ref("Item");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Looping cases leave their tween running. A new move would replace an old move but not an
        // old scale or the reverse, so without this the first scale case would count two tweens.
        tween::Stop(item);
        // Position and scale go back to the start values that the expected results are reckoned
        // from; a tween begins at the object's current state.
        item->transform().setPosition({});
        item->transform().setLocalScale({1, 1, 1});
        const Args common{{"easeType", c.ease}, {"loopType", c.loop}, {"time", 1.0f}};
        Args args = common;
        if (c.kind == Kind::Move) {
            args.insert(args.begin(), {"position", Vec3{10, -20, 0}});
            ASSERT_TRUE(tween::MoveTo(item, args));
        } else {
            args.insert(args.begin(), {"scale", Vec3{11, 11, 1}});
            ASSERT_TRUE(tween::ScaleTo(item, args));
        }
        w.frames(c.frames);
        const Vec3 v = c.kind == Kind::Move ? item->transform().position() : item->transform().localScale();
        // Progress 0.75 gives a move of (7.5, -15, 0), and progress 0.5 a scale of (6, 6, 1),
        // since scale starts at 1 and z has the same start and end.
        const Vec3 expected =
            c.kind == Kind::Move ? Vec3{10, -20, 0} * c.progress : Vec3{1 + 10 * c.progress, 1 + 10 * c.progress, 1};
        if (c.progress == 0 || c.progress == 1) {
            EXPECT_EQ(v, expected);  // pass ends are exact, not approximately reached
        } else {
            EXPECT_NEAR(v.x, expected.x, 1e-3f);
            EXPECT_NEAR(v.y, expected.y, 1e-3f);
            // Start and end agree in z, so no rounding is allowed for: even an overshooting curve
            // has to leave it untouched.
            EXPECT_EQ(v.z, expected.z);
        }
        // A finished tween is gone from the count, while a looping one stays even in the frame
        // that ends a pass.
        EXPECT_EQ(tween::Count(item), c.running);
    }
}

TEST_F(Tweens, MoveSetsTheWorldPositionAndScaleTheLocalScale) {
    // Parent is at x 10 with scale 2, so world (20, 4, 0) is local ((20 - 10) / 2, 4 / 2, 0) = (5,
    // 2, 0).
    tween::MoveTo(ref("Parent/Nested"), {{"position", Vec3{20, 4, 0}}, {"time", 0.5f}});
    tween::ScaleTo(ref("Parent/Nested"), {{"scale", Vec3{3, 3, 3}}, {"time", 0.5f}});
    w.seconds(0.5f);
    EXPECT_EQ(position("Parent/Nested"), (Vec3{20, 4, 0}));
    EXPECT_EQ(w.obj("Parent/Nested").transform().localPosition(), (Vec3{5, 2, 0}));
    // Were the target taken as a world scale, the parent's 2 would make this 1.5.
    EXPECT_EQ(scale("Parent/Nested"), (Vec3{3, 3, 3}));
}

TEST_F(Tweens, AdvanceOnScaledGameTime) {
    w.world().time().timeScale = 0.5f;
    tween::MoveTo(ref("Item"), {{"position", Vec3{10, 0, 0}}, {"time", 1.0f}});
    // 60 frames are 1 s of real time but 0.5 s of game time, half of the tween. No ease type is
    // given, so the 5 below also relies on the default curve being half way at half time.
    w.frames(60);
    EXPECT_NEAR(position("Item").x, 5, 1e-3f);
}

TEST_F(Tweens, ZeroTimeFinishesOnTheNextFrame) {
    tween::MoveTo(ref("Item"), {{"position", Vec3{3, 0, 0}}, {"time", 0}, {"onComplete", "Done"}});
    // Starting a tween does not move the object, not even with zero time; the jump and the
    // callback both wait for the next frame.
    EXPECT_EQ(position("Item"), (Vec3{0, 0, 0}));
    w.frames(1);
    EXPECT_EQ(position("Item"), (Vec3{3, 0, 0}));
    EXPECT_EQ(journal(), std::vector<std::string>{"item:Done"});
}

// ---- callbacks ---------------------------------------------------------------------------------

TEST_F(Tweens, CompletionCallsTheMethodOnTheTargetAfterTheEndValue) {
    struct Case {
        const char* name;
        // An empty ObjectRef in the table is a placeholder; the loop below puts the Script object
        // in its place before the tween starts.
        Args callback;
        std::vector<std::string> expected;
    } cases[] = {
        {"on the tweened object by default", {{"onComplete", "Done"}}, {"item:Done"}},
        {"on the named target", {{"onComplete", "Done"}, {"onCompleteTarget", ObjectRef()}}, {"script:Done"}},
        {"with the int parameter",
         {{"onComplete", "DoneWith"}, {"onCompleteTarget", ObjectRef()}, {"oncompleteparams", 7}},
         {"script:DoneWith 7"}},
        {"lower-case keys",
         {{"oncomplete", "DoneWith"}, {"oncompletetarget", ObjectRef()}, {"oncompleteparams", 0}},
         {"script:DoneWith 0"}},
    };
    // Not const, because the placeholders in the case's own arguments are overwritten.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        for (auto& [key, value] : c.callback)
            if (std::holds_alternative<ObjectRef>(value)) value = ref("Script");
        Args args{{"position", Vec3{0, 5, 0}}, {"easeType", EaseType::linear}, {"time", 0.25f}};
        args.insert(args.end(), c.callback.begin(), c.callback.end());
        ASSERT_TRUE(tween::MoveTo(ref("Item"), args));
        // 0.25 s is 15 frames: after 14 nothing may have been called, and the next one brings the
        // end value and the callback together.
        w.frames(14);
        EXPECT_TRUE(journal().empty());
        w.frames(1);
        EXPECT_EQ(position("Item"), (Vec3{0, 5, 0}));
        EXPECT_EQ(journal(), c.expected);
        w.frames(30);
        EXPECT_EQ(journal(), c.expected);  // once
        // Back to the origin, so that the next case has a way to go; from (0, 5, 0) its end
        // position would hold before the tween had run.
        w.obj("Item").transform().setPosition({});
    }
    // Checked over the whole table: neither spelling of the keys nor a parameter of 0 causes a
    // complaint.
    EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(Tweens, LoopingTweensCallBackAtTheEndOfEveryPass) {
    tween::ScaleTo(ref("Item"), {{"scale", Vec3{2, 2, 2}},
                                 {"loopType", LoopType::pingPong},
                                 {"time", 0.5f},
                                 {"onComplete", "DoneWith"},
                                 {"oncompleteparams", 3}});
    // Three passes of 0.5 s: 1 to 2, back to 1, and out to 2 again, which is why the scale ends at
    // 2 with three calls.
    w.seconds(1.5f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"item:DoneWith 3", "item:DoneWith 3", "item:DoneWith 3"}));
    EXPECT_EQ(scale("Item"), (Vec3{2, 2, 2}));

    // Passes keep their length when it is no whole number of frames: 10 passes of 0.11 s end
    // within 67 frames of 1/60 s (7 frames each would make it 70).
    tween::Stop(ref("Item"));
    journal().clear();
    tween::MoveTo(ref("Script"),
                  {{"position", Vec3{1, 0, 0}}, {"loopType", LoopType::loop}, {"time", 0.11f}, {"onComplete", "Done"}});
    // The tenth pass ends at 1.1 s, which is frame 66, and one more frame allows for rounding. The
    // eleventh would end at 1.21 s, in frame 73, so the count is exactly 10. This needs the time
    // left over at a pass end to carry into the next pass.
    w.frames(67);
    EXPECT_EQ(journal().size(), 10u);
}

TEST_F(Tweens, ValueTweenReportsEveryFrameThenTheExactEndThenCompletes) {
    auto& script = w.comp<TweenReceiver>("Script");
    // The tween belongs to Item while both callbacks go to Script, and a float start is mixed with
    // an int end.
    ASSERT_TRUE(tween::ValueTo(ref("Item"), {{"from", 2.0f},
                                             {"to", 8},
                                             {"time", 0.1f},
                                             {"onupdatetarget", ref("Script")},
                                             {"onupdate", "OnValue"},
                                             {"easetype", EaseType::linear},
                                             {"oncompletetarget", ref("Script")},
                                             {"oncomplete", "Done"}}));
    w.frames(5);
    ASSERT_EQ(script.values.size(), 5u);
    // 0.1 s is 6 frames, and 2 to 8 is 6 units, so each frame adds 1: 3, 4, 5, 6, 7. The start
    // value 2 itself is not reported.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(script.values[i], 2 + (i + 1), 1e-4f);
    EXPECT_TRUE(journal().empty());
    // Three frames pass but just the first still belongs to the tween, so one value is added: the
    // end, 8, without rounding.
    w.frames(3);
    ASSERT_EQ(script.values.size(), 6u);
    EXPECT_EQ(script.values.back(), 8.0f);
    EXPECT_EQ(journal(), std::vector<std::string>{"script:Done"});
    EXPECT_EQ(position("Item"), (Vec3{0, 0, 0}));  // a value tween leaves its object alone
}

TEST_F(Tweens, CallbacksMayStartAndStopTweens) {
    // Completion starts two more tweens on the same object while the list is being walked.
    tween::MoveTo(ref("Item"), {{"position", Vec3{4, 0, 0}}, {"time", 0.1f}, {"onComplete", "MoveHome"}});
    w.seconds(0.1f);
    EXPECT_EQ(position("Item"), (Vec3{4, 0, 0}));
    // The finished move has left the list, and the move and scale started by its callback are in
    // it. They have not moved the object yet, hence the exact (4, 0, 0) above.
    EXPECT_EQ(tween::Count(ref("Item")), 2);
    w.seconds(0.5f);
    EXPECT_EQ(position("Item"), (Vec3{0, 0, 0}));
    EXPECT_EQ(scale("Item"), (Vec3{3, 3, 3}));

    // Update callbacks that start tweens every frame (the list grows under the running tween).
    journal().clear();
    // 0.05 s is 3 frames, so MoveHome is called three times, the last time in the frame that also
    // completes. The value tween is of another kind than the two it starts and is not replaced by
    // them.
    tween::ValueTo(ref("Item"),
                   {{"from", 0}, {"to", 1}, {"time", 0.05f}, {"onupdate", "MoveHome"}, {"oncomplete", "Done"}});
    w.frames(3);
    EXPECT_EQ(journal(), (std::vector<std::string>{"item:MoveHome", "item:MoveHome", "item:MoveHome", "item:Done"}));
    // The value tween is over; what remains is the move and scale from the last MoveHome, each
    // earlier pair having been replaced.
    EXPECT_EQ(tween::Count(ref("Item")), 2);

    // An update callback that stops its own tween in its last frame: no completion follows.
    journal().clear();
    // With zero time the first frame is also the last, so the update callback stops the tween
    // between its end value and its completion. It also stops the move and scale left over from
    // the step above, which brings the count to 0.
    tween::ValueTo(ref("Item"), {{"from", 0}, {"to", 1}, {"time", 0}, {"onupdate", "StopAll"}, {"oncomplete", "Done"}});
    w.seconds(0.2f);
    EXPECT_EQ(tween::Count(ref("Item")), 0);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(Tweens, AGoneCallbackTargetIsReportedOnceAndTheTweenGoesOn) {
    tween::MoveTo(ref("Item"), {{"position", Vec3{1, 0, 0}},
                                {"loopType", LoopType::loop},
                                {"time", 0.1f},
                                {"onComplete", "Done"},
                                {"onCompleteTarget", ref("Script")}});
    // The target exists when the tween starts and is gone by the first pass end, so the check has
    // to happen at the time of the call.
    w.world().destroy(ref("Script"));
    // Passes end at 0.1, 0.2 and 0.3 s, so the callback fails three times and is logged once. The
    // remaining 0.05 s is half of the fourth pass, hence x 0.5 below.
    w.seconds(0.35f);
    EXPECT_EQ(w.log().errors().size(), 1u);
    EXPECT_TRUE(w.log().has("tween MoveTo on Item: oncomplete target of \"Done\" is missing or destroyed"));
    EXPECT_EQ(tween::Count(ref("Item")), 1);
    EXPECT_NEAR(position("Item").x, 0.5f, 1e-3f);

    // A method that no component of the target has is reported the same way.
    w.log().clear();
    tween::ValueTo(ref("Item"), {{"from", 0}, {"to", 1}, {"time", 0.1f}, {"onupdate", "Missing"}});
    // The update fails in each of the tween's 6 frames but leaves one line. The looping move above
    // is still running and ends two more passes in this time; the exact list shows that it stays
    // silent after its first report.
    w.seconds(0.2f);
    EXPECT_EQ(w.log().errors(), std::vector<std::string>{
                                    "tween ValueTo on Item: no component of Item has the onupdate method \"Missing\""});
}

// ---- replacing, stopping, pausing, destroying --------------------------------------------------

TEST_F(Tweens, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    tween::MoveTo(ref("Item"), {{"position", Vec3{10, 0, 0}}, {"time", 1.0f}, {"onComplete", "Done"}});
    tween::ScaleTo(ref("Item"), {{"scale", Vec3{2, 2, 2}}, {"time", 1.0f}});
    w.frames(30);
    // The first move has brought Item to x 5, and this one goes from there to -10: half way is 5 -
    // 7.5 = -2.5.
    tween::MoveTo(ref("Item"), {{"position", Vec3{-10, 0, 0}}, {"time", 1.0f}});
    EXPECT_EQ(tween::Count(ref("Item")), 2);  // the scale tween is of another kind and stays
    w.frames(30);
    EXPECT_NEAR(position("Item").x, -2.5f, 1e-3f);  // from where the first one left it
    // The scale tween has now had its full 60 frames; replacing the move neither restarted nor
    // delayed it.
    EXPECT_EQ(scale("Item"), (Vec3{2, 2, 2}));
    w.frames(30);
    EXPECT_EQ(position("Item"), (Vec3{-10, 0, 0}));
    EXPECT_TRUE(journal().empty());  // the replaced tween never completes
}

TEST_F(Tweens, StopLeavesEverythingWhereItIs) {
    tween::MoveTo(ref("Item"), {{"position", Vec3{10, 0, 0}}, {"time", 1.0f}, {"onComplete", "Done"}});
    // No time is given, so the default length applies. It has to be more than 30 frames for this
    // test, or the tween would complete and write to the journal before it is stopped.
    tween::ValueTo(ref("Item"), {{"from", 0}, {"to", 1}, {"onupdate", "OnValue"}, {"oncomplete", "Done"}});
    tween::MoveTo(ref("Script"), {{"position", Vec3{10, 0, 0}}, {"time", 1.0f}});
    w.frames(30);
    tween::Stop(ref("Item"));
    tween::Stop(ref("Child"));  // no tweens: nothing happens
    EXPECT_EQ(tween::Count(ref("Item")), 0);
    const Vec3 stoppedAt = position("Item");
    w.frames(60);
    EXPECT_EQ(position("Item"), stoppedAt);
    // One value for each of the 30 frames before the stop and none from the 60 after it.
    EXPECT_EQ(w.comp<TweenReceiver>("Item").values.size(), 30u);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(position("Script"), (Vec3{10, 0, 0}));  // other objects' tweens go on
}

// StopMove stops only the move and tells where it was going: the end of its current pass, which
// for a ping-pong on its way back is where it started.
TEST_F(Tweens, StopMoveStopsOnlyTheMoveAndReturnsTheEndOfItsPass) {
    // With no move running the result is empty, which tests as false; otherwise it holds a
    // position.
    EXPECT_FALSE(tween::StopMove(ref("Item")));  // none runs
    tween::MoveTo(ref("Item"), {{"position", Vec3{10, 0, 0}}, {"time", 1.0f}, {"onComplete", "Done"}});
    tween::ScaleTo(ref("Item"), {{"scale", Vec3{2, 2, 2}}, {"time", 1.0f}});
    w.frames(30);
    // The result is the target, not the place the move had reached, which is about x 5 here.
    EXPECT_EQ(tween::StopMove(ref("Item")), (Vec3{10, 0, 0}));
    const Vec3 stoppedAt = position("Item");
    w.frames(60);
    EXPECT_EQ(position("Item"), stoppedAt);
    EXPECT_EQ(scale("Item"), (Vec3{2, 2, 2}));  // the scale ran on
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(tween::StopMove(ref("Item")));

    tween::MoveTo(ref("Script"), {{"position", Vec3{4, 0, 0}}, {"time", 0.5f}, {"loopType", "pingPong"}});
    // A pass is 30 frames, so frame 45 is half way through the second one, whose end is the start
    // position and not (4, 0, 0).
    w.frames(45);  // on the way back
    EXPECT_EQ(tween::StopMove(ref("Script")), (Vec3{0, 0, 0}));
}

TEST_F(Tweens, ATweenPausesWhileItsObjectIsInactiveInTheHierarchy) {
    // Child has no receiver of its own, so the completion is sent to Script, which also stays
    // active while Item is switched off.
    tween::MoveTo(
        ref("Item/Child"),
        {{"position", Vec3{10, 0, 0}}, {"time", 1.0f}, {"onComplete", "Done"}, {"onCompleteTarget", ref("Script")}});
    ObjectRef child = ref("Item/Child");
    w.frames(30);
    // The parent is switched off, not the tweened object itself: being inactive through an
    // ancestor has to be enough to pause.
    w.obj("Item").setActive(false);
    // Four times the 30 frames the tween still needs, so without the pause it would have ended at
    // x 10.
    w.frames(120);
    EXPECT_NEAR(child->transform().position().x, 5, 1e-3f);
    EXPECT_EQ(tween::Count(child), 1);
    EXPECT_TRUE(journal().empty());
    child->transform().parentPtr()->setActive(true);
    // Exactly the missing half: the time spent paused is neither counted nor caught up.
    w.frames(30);
    EXPECT_EQ(child->transform().position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(journal(), std::vector<std::string>{"script:Done"});
}

TEST_F(Tweens, ADestroyedObjectsTweensVanish) {
    ObjectRef item = ref("Item"), child = ref("Item/Child");
    // Both would end in the frame whose end removes the object: they end with it instead.
    const Args rest{{"time", 10 / 60.0f}, {"onComplete", "Done"}, {"onCompleteTarget", ref("Script")}};
    // Two copies with the same length and callback, one for the object destroyed and one for its
    // child, which has to go along with it. Script survives, so a stray completion would show in
    // the journal.
    Args move = rest, grow = rest;
    move.push_back({"position", Vec3{10, 0, 0}});
    grow.push_back({"scale", Vec3{2, 2, 2}});
    tween::MoveTo(item, move);
    tween::ScaleTo(child, grow);
    // The tweens last 10 frames. The object is destroyed after the ninth, so the next frame is
    // both the one that would complete them and the one that has to drop them.
    w.frames(9);
    w.world().destroy(item);
    w.frames(1);
    // The system's size covers the whole world, so this also finds a tween that Count could no
    // longer reach through a destroyed object.
    EXPECT_EQ(w.world().system<tween::TweenSystem>().size(), 0);
    w.seconds(2);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(w.log().errors().empty());
}

// ---- arguments ---------------------------------------------------------------------------------

TEST_F(Tweens, KeysIgnoreLetterCaseAndEnumsMayBeNumbersOrNames) {
    // The ease type is given as a bare number that has to be the spring's, as the value at 24
    // frames (0.4 s) shows; the loop type is a name in other letter case, and the time an int.
    ASSERT_TRUE(tween::MoveTo(ref("Item"),
                              {{"POSITION", Vec3{1, 0, 0}}, {"EaseType", 22}, {"looptype", "PingPong"}, {"Time", 1}}));
    w.frames(24);
    EXPECT_NEAR(position("Item").x, tween::ease(EaseType::spring, 0.4f), 1e-4f);
    // 120 frames in all, 2 s: once out and once back, so a ping-pong read from its name ends at
    // the origin again.
    w.frames(96);
    EXPECT_EQ(position("Item"), (Vec3{0, 0, 0}));
}

TEST_F(Tweens, BadArgumentsLogOneLineNamingTheKeyAndStartNothing) {
    enum class Kind { Move, Scale, Value };
    const Vec3 p{1, 1, 1};
    struct Case {
        Kind kind;
        Args args;
        // Part of the logged line, searched for within it, so a case may leave out the beginning
        // or the end. The key appears there as the caller spelled it.
        const char* error;
    } cases[] = {
        {Kind::Move, {{"position", p}, {"positon", p}}, "unknown key \"positon\""},
        {Kind::Move, {{"position", p}, {"time", "1"}}, "\"time\" must be a finite number, not a string"},
        {Kind::Move, {{"position", p}, {"time", -1.0f}}, "\"time\" must be a number of seconds >= 0"},
        {Kind::Move, {{"position", p}, {"time", NAN}}, "\"time\" must be a finite number"},
        {Kind::Move, {{"position", 1.0f}}, "\"position\" must be a finite vector, not a float"},
        {Kind::Move, {{"position", Vec3{INFINITY, 0, 0}}}, "\"position\" must be a finite vector"},
        {Kind::Move, {{"time", 1.0f}}, "missing \"position\""},
        {Kind::Move, {{"scale", p}}, "key \"scale\" is not used by MoveTo"},
        {Kind::Move, {{"position", p}, {"onupdate", "OnValue"}}, "key \"onupdate\" is not used by MoveTo"},
        {Kind::Scale, {{"scale", p}, {"easeType", 99}}, "\"easeType\" must be an ease type, not an int"},
        {Kind::Scale, {{"scale", p}, {"easeType", "wobbly"}}, "\"easeType\" must be an ease type, not a string"},
        {Kind::Scale, {{"scale", p}, {"loopType", static_cast<LoopType>(5)}}, "\"loopType\" must be a loop type"},
        {Kind::Scale,
         {{"scale", p}, {"easeType", LoopType::loop}},
         "\"easeType\" must be an ease type, not a loop type"},
        {Kind::Scale, {{"scale", p}, {"onComplete", 3}}, "\"onComplete\" must be a method name (string), not an int"},
        {Kind::Scale, {{"scale", p}, {"onCompleteTarget", "Script"}}, "\"onCompleteTarget\" must be a scene object"},
        {Kind::Scale, {{"scale", p}, {"oncompleteparams", 1.5f}}, "\"oncompleteparams\" must be an int, not a float"},
        {Kind::Value, {{"from", 0}}, "missing \"to\""},
        {Kind::Value, {{"from", true}, {"to", 1}}, "\"from\" must be a finite number, not a bool"},
        {Kind::Value, {{"from", 0}, {"to", 1}, {"onupdatetarget", p}}, "\"onupdatetarget\" must be a scene object"},
    };
    ObjectRef item = ref("Item");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        w.log().clear();
        bool started = c.kind == Kind::Move    ? tween::MoveTo(item, c.args)
                       : c.kind == Kind::Scale ? tween::ScaleTo(item, c.args)
                                               : tween::ValueTo(item, c.args);
        EXPECT_FALSE(started);
        // Asserted rather than expected, because the next line reads the first entry and would go
        // out of bounds on an empty log.
        ASSERT_EQ(w.log().errors().size(), 1u);
        EXPECT_NE(w.log().errors()[0].find(c.error), std::string::npos) << w.log().errors()[0];
        EXPECT_EQ(tween::Count(item), 0);
    }
    // Run once after the whole table: a move that had started in spite of its error would by now
    // have taken Item to its target.
    w.frames(60);
    EXPECT_EQ(position("Item"), (Vec3{0, 0, 0}));
    EXPECT_EQ(scale("Item"), (Vec3{1, 1, 1}));

    // A missing or destroyed object: one line, nothing started, no crash.
    w.log().clear();
    // The reference is taken while Script still exists, and the frame after destroy lets the
    // removal take effect before the reference is used.
    ObjectRef gone = ref("Script");
    w.world().destroy(gone);
    w.frames(1);
    EXPECT_FALSE(tween::MoveTo(gone, {{"position", p}}));
    // An empty reference gets the same answer as one to a destroyed object. The log line names the
    // call but no object, as there is none to name.
    EXPECT_FALSE(tween::ScaleTo(ObjectRef(), {{"scale", p}}));
    EXPECT_EQ(w.log().errors(), (std::vector<std::string>{"tween MoveTo: the object is missing or destroyed",
                                                          "tween ScaleTo: the object is missing or destroyed"}));
    // Stopping and counting tweens on a destroyed object are harmless no-ops, so callers need not
    // check the reference first.
    tween::Stop(gone);
    EXPECT_EQ(tween::Count(gone), 0);
}

}  // namespace
