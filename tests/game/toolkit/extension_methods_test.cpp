/*
 * Checks the ExtensionMethods helpers: number arrays, sums over objects, hit tests, tweens, fades,
 * drag enabling, layout and animation. Most tests on moving objects build a Scene, call one
 * helper, read what it changed at once, then step time and read the rest. Callbacks go by method
 * name to the Recorder on "Script", whose fields show what arrived and how often. The tables of
 * cases hold the boundary values that a changed helper must still meet.
 */
#include "game/toolkit/extension_methods.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/toolkit/toolkit_fixture.h"

namespace em = ExtensionMethods;
using engine::ObjectRef;
using engine::Vec3;
using toolkit_test::item;
using toolkit_test::ToolkitWorld;

namespace {

// Receives tween callbacks by name.
class Recorder : public engine::Component {
    COOKLING_COMPONENT(Recorder, engine::Component)
    static void reflect(engine::Reflector<Recorder>& r) {
        // The helpers take callbacks as strings such as "Done", so a method can be called back
        // only under a name given here.
        r.method("OnValue", &Recorder::OnValue).method("Done", &Recorder::Done).method("DoneWith", &Recorder::DoneWith);
    }
    std::vector<float> values;
    int done = 0;
    std::vector<int> params;
    void OnValue(float v) { values.push_back(v); }
    void Done() { ++done; }
    void DoneWith(int p) { params.push_back(p); }
};
COOKLING_DEFINE_COMPONENT(Recorder)

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    // Compared axis by axis. Checks in mid-tween pass a wider eps, since whole frames need not
    // land on the exact moment.
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Plain objects at world positions: A (0, 0, 0), B (4, 2, 0), Script (with a Recorder).
struct Scene : ToolkitWorld {
    Scene() {
        // Img has a child so that tests can tell an effect on the object itself from one on its
        // subtree. Mover starts inactive, which is why tests fetch it with any() and not ref().
        loadCanvas(item("Img", 0, 0, "", R"(, "children": [)" + item("Child", 0, 0) + "]"),
                   R"({"name": "A"}, {"name": "B", "transform": {"position": [4, 2, 0]}},
                      {"name": "Mover", "active": false}, {"name": "Script"})");
        // Added in code, so the scene text need not name the type. The pointer is good for as long
        // as the world that owns the component.
        recorder = &obj("Script").addComponent<Recorder>();
    }
    Recorder* recorder;
};

}  // namespace

// ---- numbers --------------------------------------------------------------------------------

TEST(Numbers, GenerateRandArrayFillsThePermutationAndLeavesTheRest) {
    ToolkitWorld tw;
    struct Case {
        size_t length;
        int maxN;
        size_t filled;
    } cases[] = {{5, 0, 5}, {5, 3, 3}, {4, 4, 4}, {1, 0, 1}};
    // A maxN of 0 stands for the whole array, so {5, 0} fills five places; {5, 3} fills the first
    // three with 0, 1 and 2 in some order.
    for (auto c : cases) {
        // -7 can't be drawn, so a place that still holds it was left untouched.
        std::vector<int> ary(c.length, -7);
        auto& out = em::GenerateRandArray(ary, c.maxN);
        // The result is the caller's own array, not a copy.
        EXPECT_EQ(&out, &ary);
        std::vector<int> head(ary.begin(), ary.begin() + c.filled);
        std::sort(head.begin(), head.end());
        for (size_t i = 0; i < c.filled; ++i) EXPECT_EQ(head[i], static_cast<int>(i)) << c.length << "/" << c.maxN;
        for (size_t i = c.filled; i < c.length; ++i) EXPECT_EQ(ary[i], -7);
    }
}

TEST(Numbers, RandomArraysReachEveryPermutation) {
    // Drawing without replacement from the whole pool: all six orders of three show up.
    ToolkitWorld tw;
    std::set<std::vector<int>> generated, shuffled;
    // If the orders are equally likely, the chance that 300 draws miss one of the six is about 6 x
    // (5/6)^300, or 1e-23, so the test does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> a(3);
        generated.insert(em::GenerateRandArray(a, 0));
        std::vector<int> b{1, 2, 3};
        shuffled.insert(em::ShuffleArray(b));
    }
    EXPECT_EQ(generated.size(), 6u);
    EXPECT_EQ(shuffled.size(), 6u);
}

TEST(Numbers, ShuffleArrayKeepsTheValues) {
    ToolkitWorld tw;
    // The repeated 7 shows that equal values are neither merged nor lost.
    std::vector<int> ary{7, 7, 9};
    auto& out = em::ShuffleArray(ary);
    EXPECT_EQ(&out, &ary);
    std::sort(ary.begin(), ary.end());
    EXPECT_EQ(ary, (std::vector<int>{7, 7, 9}));
    std::vector<int> empty;
    EXPECT_TRUE(em::ShuffleArray(empty).empty());
}

TEST(Numbers, GenerateRandArrayBeyondTheArrayStops) {
    ToolkitWorld tw;
    std::vector<int> ary(2, -1);
    // Asking for three numbers in an array of two throws instead of writing past its end.
    EXPECT_THROW(em::GenerateRandArray(ary, 3), std::out_of_range);
}

// The result is newStart + (value - orgStart) / (orgEnd - orgStart) x (newEnd - newStart). Either
// range may run backwards: 2 in 4..0 gives (2 - 4) / (0 - 4) = 0.5.
TEST(Numbers, SetRangeMapsLinearlyWithoutClamping) {
    struct Case {
        float value, orgStart, orgEnd, newStart, newEnd, expected;
    } cases[] = {
        {5, 0, 10, 0, 1, 0.5f},    {15, 0, 10, 0, 1, 1.5f}, {-5, 0, 10, 0, 1, -0.5f},
        {5, 0, 10, 100, 200, 150}, {2, 4, 0, 0, 1, 0.5f},   {0, 0, 10, 1, 0, 1},
    };
    for (auto c : cases) {
        // The short form maps to 0..1 by default, so only the cases with that target range can
        // check it.
        if (c.newStart == 0 && c.newEnd == 1) {
            EXPECT_FLOAT_EQ(em::SetRange({}, c.value, c.orgStart, c.orgEnd), c.expected);
        }
        EXPECT_FLOAT_EQ(em::SetRange({}, c.value, c.orgStart, c.orgEnd, c.newStart, c.newEnd), c.expected);
    }
}

// ---- array sums, drop tests -----------------------------------------------------------------

TEST(ArraySums, AlphaAndScaleAreSumsNotMeans) {
    ToolkitWorld tw;
    tw.load(R"([{"name": "P", "components": [{"type": "CanvasGroup"}]},
                {"name": "Q", "components": [{"type": "CanvasGroup"}]},
                {"name": "R", "components": [{"type": "CanvasGroup", "alpha": 0.25}]}])");
    em::Objects three{tw.ref("P"), tw.ref("Q"), tw.ref("R")};
    // 1 + 1 + 0.25 = 2.25; a mean would give 0.75. Setting all three to 1 then gives 3, and an
    // empty list gives 0.
    EXPECT_FLOAT_EQ(em::getAlpha(three), 2.25f);
    em::setAlpha(three, 1);
    EXPECT_FLOAT_EQ(em::getAlpha(three), 3.0f);
    EXPECT_FLOAT_EQ(em::getAlpha(em::Objects{}), 0.0f);
    expectNear(em::GetScale(em::Objects{}), {0, 0, 0});
    expectNear(em::GetScale(em::Objects{tw.ref("P"), tw.ref("Q")}), {2, 2, 2});
}

TEST(DropTests, CheckHitIsStrictInXAndYAndDistanceIsThreeDimensional) {
    ToolkitWorld tw;
    tw.load(R"([{"name": "Item"}, {"name": "Target"}])");
    auto item = tw.ref("Item"), target = tw.ref("Target");
    struct Case {
        Vec3 offset;
        bool hit;
    } cases[] = {
        {{1, 0, 0}, false},        {{0.99f, 0.5f, 0}, true}, {{0, -1, 0}, false},
        {{-0.5f, -0.5f, 0}, true}, {{0.2f, 0.2f, 50}, true},  // depth does not count
    };
    for (auto c : cases) {
        // Item stays at the origin, so the target's position is the offset between them. With
        // limits of 1 and 1, an offset of 0.99 hits and exactly 1 misses.
        em::SetPosition(target, c.offset);
        EXPECT_EQ(em::CheckHit(item, target, 1, 1), c.hit) << c.offset.x << "," << c.offset.y;
    }
    em::SetPosition(target, 3, 4, 12);
    // The root of 9 + 16 + 144 is 13; without depth it would be 5.
    EXPECT_FLOAT_EQ(em::getDistance(item, target), 13.0f);
}

// ---- tweens ---------------------------------------------------------------------------------

TEST(Tweens, PopUpHidesAtOnceThenSpringsPastFullSize) {
    Scene s;
    auto img = s.ref("Img");
    em::popUp(img, 0, 1, 0.3f);
    expectNear(em::GetScale(img), {0, 0, 0});  // before the first tween frame
    float peak = 0;
    // 20 frames are about 0.33 s, just over the 0.3 s of the tween. The scale is sampled every
    // frame because the overshoot is gone by the end.
    for (int i = 0; i < 20; ++i) {
        s.frames(1);
        peak = std::max(peak, em::GetScale(img).x);
    }
    EXPECT_GT(peak, 1.0f);  // the springy overshoot
    expectNear(em::GetScale(img), {1, 1, 1});
    EXPECT_TRUE(img->activeSelf());
}

TEST(Tweens, OnlyTheMoveFormsWithAnEndObjectActivate) {
    struct Case {
        const char* form;
        std::function<void(ObjectRef, ObjectRef, ObjectRef, ObjectRef)> call;  // mover, from, to, script
        bool activates;
    } cases[] = {
        {"end object", [](auto m, auto a, auto b, auto) { em::moveTo(m, a, b, 0.5f); }, true},
        {"callback", [](auto m, auto a, auto b, auto s) { em::moveTo(m, a, b, 0.5f, s, "Done"); }, true},
        {"param", [](auto m, auto a, auto b, auto s) { em::moveTo(m, a, b, 0.5f, s, "DoneWith", 7); }, true},
        {"vector",
         [](auto m, auto a, auto, auto) {
             em::moveTo(m, a, Vec3{4, 2, 0}, 0.5f);
         },
         false},
    };
    for (auto& c : cases) {
        Scene s;
        ObjectRef m = s.any("Mover");
        // Far from both A and B, so the check of the start position can't pass by chance.
        em::SetPosition(m, 9, 9, 9);
        c.call(m, s.ref("A"), s.ref("B"), s.ref("Script"));
        EXPECT_EQ(m->activeSelf(), c.activates) << c.form;
        expectNear(em::GetPosition(m), {0, 0, 0});  // placed at the start object first
        // The vector form left the mover inactive; from here the four forms run under the same
        // conditions.
        m->setActive(true);
        s.seconds(0.25f);
        // Half of the 0.5 s has passed, so the mover is midway between (0, 0, 0) and (4, 2, 0).
        expectNear(em::GetPosition(m), {2, 1, 0}, 0.05f);
        s.seconds(0.3f);
        expectNear(em::GetPosition(m), {4, 2, 0});
    }
}

TEST(Tweens, CompletionCallsTheScriptWithOrWithoutItsParameter) {
    Scene s;
    em::moveTo(s.ref("Img"), s.ref("A"), s.ref("B"), 0.2f, s.ref("Script"), "DoneWith", 7);
    em::scaleTo(s.ref("A"), 2, 2, 2, 0.2f, s.ref("Script"), "Done");
    s.seconds(0.1f);
    EXPECT_EQ(s.recorder->done, 0);
    // 0.25 s in all, past the 0.2 s of both tweens. The one-element list below shows that the
    // parameter arrived and that it arrived once.
    s.seconds(0.15f);
    EXPECT_EQ(s.recorder->params, std::vector<int>{7});
    EXPECT_EQ(s.recorder->done, 1);
    expectNear(em::GetScale(s.ref("A")), {2, 2, 2});
}

TEST(Tweens, ResetObjPosGlidesInThreeTenthsWhateverItsFlag) {
    // Both values of the flag must give the same glide and leave the object active, despite the
    // parameter's name here.
    for (bool hide : {false, true}) {
        Scene s;
        auto a = s.ref("A");
        em::resetObjPos(a, {3, 0, 0}, hide);
        s.seconds(0.15f);
        expectNear(em::GetPosition(a), {1.5f, 0, 0}, 0.06f);
        s.seconds(0.15f);
        expectNear(em::GetPosition(a), {3, 0, 0});
        EXPECT_TRUE(a->activeSelf());
    }
}

TEST(Tweens, HandHintSlidesToWhereTheTargetWasAndStartsOver) {
    Scene s;
    auto hand = s.ref("Img"), from = s.ref("A"), to = s.ref("B");
    hand->setActive(false);
    em::arrowhandAnim(hand, from, to, 1);
    EXPECT_TRUE(hand->activeSelf());
    expectNear(em::GetPosition(hand), {0, 0, 0});
    // Moving the target now must not bend the hint: it still heads for (4, 2, 0) and is at (2, 1,
    // 0) after half of its one second.
    em::SetPosition(to, -10, -10, 0);  // taken when the hint started
    s.seconds(0.5f);
    expectNear(em::GetPosition(hand), {2, 1, 0}, 0.05f);
    // 1.1 s in all, so the second pass is 0.1 s old: a tenth of (4, 2, 0) is (0.4, 0.2, 0). A hint
    // that travelled back would still be near the target.
    s.seconds(0.6f);  // a new pass from the item
    expectNear(em::GetPosition(hand), {0.4f, 0.2f, 0}, 0.06f);
    em::HideHand(hand);
    EXPECT_FALSE(hand->activeSelf());
    // Hiding must also end the endless tween, or it would stay registered on the hidden hand.
    EXPECT_EQ(engine::tween::Count(hand), 0);
    em::HideHand(hand);  // without a running tween it only hides
    EXPECT_FALSE(hand->activeSelf());
}

TEST(Tweens, ScaleToLoopGoesBackAndForth) {
    Scene s;
    auto a = s.ref("A");
    em::scaleToLoop(a, 3, 3, 3, 0.5f);
    // One leg takes 0.5 s: out from 1 to 3, then back to 1 in the next 0.5 s, without the jump to
    // the start that the hand hint makes.
    s.seconds(0.5f);
    expectNear(em::GetScale(a), {3, 3, 3}, 0.05f);
    s.seconds(0.5f);
    expectNear(em::GetScale(a), {1, 1, 1}, 0.05f);
}

TEST(Tweens, ValueUpdateReportsToTheScriptAndBelongsToItsObject) {
    Scene s;
    em::ValueUpdate(s.ref("A"), 0, 10, 0.5f, s.ref("Script"), "OnValue", "Done");
    em::ValueUpdate(s.ref("B"), 0, 10, 0.5f, s.ref("Script"), "OnValue");
    s.seconds(0.25f);
    ASSERT_FALSE(s.recorder->values.empty());
    // Both tweens write to this one list. It stays sorted because they start together and cover
    // the same range in the same time.
    EXPECT_TRUE(std::is_sorted(s.recorder->values.begin(), s.recorder->values.end()));
    engine::tween::Stop(s.ref("B"));  // stopping the object stops its value tween
    size_t seen = s.recorder->values.size();
    s.seconds(0.5f);
    EXPECT_EQ(s.recorder->done, 1);
    EXPECT_FLOAT_EQ(s.recorder->values.back(), 10.0f);
    // A has about 15 frames left in its 0.5 s. Had B gone on too, about 30 values would have come,
    // so 25 separates the two outcomes.
    EXPECT_LT(s.recorder->values.size() - seen, 25u);  // only A's frames went on
}

// ---- fades, drag enabling, pointer ------------------------------------------------------------

TEST(Fades, FadeToActivatesAndCrossFadesTheImageOnRealTime) {
    Scene s;
    auto img = s.ref("Img");
    img->setActive(false);
    em::FadeTo(img, 0, 1, 1);
    EXPECT_TRUE(img->activeSelf());
    auto& image = img->requireComponent<engine::Image>();
    // The start alpha applies within the call, so the image does not flash at full strength for a
    // frame.
    EXPECT_FLOAT_EQ(image.renderAlpha(), 0);
    s.world().time().timeScale = 0;  // a paused game still fades
    s.seconds(0.5f);
    EXPECT_NEAR(image.renderAlpha(), 0.5f, 0.05f);
    // The fade works on the image alone; the child keeps its full alpha.
    EXPECT_FLOAT_EQ(s.obj("Canvas/Img/Child").getComponent<engine::Image>()->renderAlpha(), 1);
}

TEST(Fades, AMissingComponentStopsTheOperationAfterWhatItDid) {
    Scene s;
    ObjectRef m = s.any("Mover");
    // Mover has no Image, so the call throws, but only after its first step. Callers that catch
    // this error are left with an active object.
    EXPECT_THROW(em::FadeTo(m, 0, 1, 1), engine::MissingObjectError);
    EXPECT_TRUE(m->activeSelf());  // activated before the image was needed
    EXPECT_THROW(em::VisibleObj(s.ref("A"), true), engine::MissingObjectError);
    EXPECT_THROW(em::moveTo(ObjectRef{}, s.ref("A"), Vec3{}, 1), engine::MissingObjectError);
}

TEST(DragEnabling, EnableDragOffLeavesTheItemVisibleButDeaf) {
    Scene s;
    auto img = s.ref("Img");
    auto& input = s.world().system<engine::InputSystem>();
    engine::Vec2 at = s.screenOf("Canvas/Img");
    em::EnableDrag(img, false);
    auto* group = img->getComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->interactable);
    // The child lies at the same point, so an empty result shows that the group shuts out
    // everything below the item as well.
    EXPECT_FALSE(input.hitTest(at));
    em::EnableDrag(em::Objects{img}, true);
    // Switching back on reuses the group that the first call added; a second one would pile up
    // with every toggle.
    EXPECT_EQ(img->getComponents<engine::CanvasGroup>().size(), 1u);
    EXPECT_EQ(input.hitTest(at).get(), &s.obj("Canvas/Img/Child"));  // the topmost image

    em::VisibleObj(img, false);
    EXPECT_FLOAT_EQ(em::getAlpha(img), 0);
    EXPECT_FALSE(input.hitTest(at));
}

TEST(Pointer, GetMousePositionPutsTheItemUnderTheFingerOnTheCanvasPlane) {
    Scene s;
    s.world().system<engine::InputSystem>().pointerMove({1440, 270});
    s.frames(1);
    em::getMousePosition(s.ref("A"));
    // The numbers fit a screen centre of (960, 540) and 100 pixels to a world unit: (1440 - 960) /
    // 100 = 4.8 and (540 - 270) / 100 = 2.7, with screen y growing downwards.
    expectNear(em::GetPosition(s.ref("A")), {4.8f, 2.7f, 0});

    // The camera is looked up by its name, so renaming it is enough to make the helper throw.
    s.world().find("Main Camera")->setName("Other Camera");
    EXPECT_THROW(em::getMousePosition(s.ref("A")), engine::MissingObjectError);
}

// ---- images, layout, hierarchy, animation ----------------------------------------------------

TEST(Layout, SetSpriteSizesTheRectangleFromTheSpritesWorldSize) {
    Scene s;
    auto sprite = s.world().assets().sprite("sprites/ui/btn_home.svg");  // 180 x 180 px
    auto img = s.ref("Img");
    EXPECT_EQ(em::SetSprite(img, sprite, 50, false), img);
    EXPECT_EQ(em::GetSprite(img), sprite);
    EXPECT_FALSE(img->activeSelf());
    auto& rect = img->requireComponent<engine::RectTransform>();
    // 180 px at 100 px to a world unit is 1.8 units, and 1.8 x 50 = 90. The last argument, false,
    // is what hid the object.
    EXPECT_FLOAT_EQ(rect.size().x, 90);
    EXPECT_FLOAT_EQ(rect.size().y, 90);

    img->setActive(true);
    em::HAdHideAndSetDefaultPos(img);
    EXPECT_FALSE(img->activeSelf());
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -370);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -180);
}

TEST(Hierarchy, GetObjectsFromGroupFillsInChildOrder) {
    ToolkitWorld tw;
    tw.load(R"([{"name": "G", "children": [{"name": "c0"}, {"name": "c1"}, {"name": "c2"}]}])");
    // One slot more than the group has children: the spare one must stay empty.
    em::Objects arr(4);
    em::getObjectsFromGroup(arr, tw.ref("G"));
    EXPECT_EQ(em::Length(tw.ref("G")), 3);
    EXPECT_EQ(arr[2]->name(), "c2");
    EXPECT_FALSE(arr[3]);
    em::Objects shorter(2);
    // The overload with the group first. The exception comes after the slots that exist were
    // filled, so the array is changed even though the call failed.
    EXPECT_THROW(em::getObjectsFromGroup(tw.ref("G"), shorter), std::out_of_range);
    EXPECT_EQ(shorter[1]->name(), "c1");  // filled up to the end of the array
}

TEST(Animation, PlayShowsTheObjectAndStartsTheStateFromItsBeginning) {
    ToolkitWorld tw;
    // Both the object and its Animator start switched off, so Play has to turn on the two of them.
    tw.load(R"([{"name": "Bot", "active": false, "components": [{"type": "Animator", "enabled": false,
                 "states": [{"name": "Wave", "length": 1, "loop": true}]}]}])");
    ObjectRef bot = tw.any("Bot");
    em::Play(bot, "Wave", true);
    auto& animator = bot->requireComponent<engine::Animator>();
    EXPECT_TRUE(bot->activeSelf());
    EXPECT_TRUE(animator.enabled());
    EXPECT_EQ(animator.currentState(), "Wave");
    tw.seconds(0.5f);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.05f);
    // Playing the state that is already running rewinds it to 0 instead of letting it go on from
    // the middle.
    em::Play(bot, "Wave", true);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    em::EnableAnimation(bot, false);
    EXPECT_FALSE(animator.enabled());
}
