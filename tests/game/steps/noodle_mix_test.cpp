// The noodle pan step: the props in their fixed order, the drop test, the sounds and parts of
// props 3 and 4, the end, and misses that must not disturb a later prop.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/steps/noodle_mix.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/steps/step_scene.h"

namespace {

using engine::Vec3;
using steptest::json;
using steptest::ui;

constexpr int kProps = 6;          // prop 5 is an extra with no sound of its own
constexpr float kAnimTime = 0.5f;  // every prop's adding time in the fixture
constexpr float kSlack = 0.05f;

// A pan scene with props "Canvas/Plate/<k>" wired to the step, adding animations
// "Canvas/Anims/A<k>", results "Canvas/Pan/R<k>" and labels "Canvas/Texts/T<k>".
json panScene() {
    json props = json::array(), anims = json::array(), results = json::array(), texts = json::array();
    json step = {{"type", "NoodleMix"},
                 {"HandAnim", "Canvas/Hand"},
                 {"pan", "Canvas/Pan"},
                 {"plate", "Canvas/Plate"},
                 {"ParentObj", "Canvas/Drag"}};
    for (const char* f : {"PropsArr", "AnimArr", "BowlItems", "TextArr", "AnimTime"}) step[f] = json::array();
    for (int i = 0; i < kProps; ++i) {
        std::string k = std::to_string(i);
        float x = -800.0f + 200.0f * i;
        json prop = ui(k, x, 300);
        prop["components"].push_back(steptest::dragWiring("NoodleMix", "OnBeginDrag", "OnDrag", "OnEndDrag"));
        props.push_back(prop);
        anims.push_back(ui("A" + k, 0, 0, false));
        results.push_back(ui("R" + k, 0, 0));
        texts.push_back(steptest::inactive(ui("T" + k, x, 400, false)));
        step["PropsArr"].push_back("Canvas/Plate/" + k);
        step["AnimArr"].push_back("Canvas/Anims/A" + k);
        step["BowlItems"].push_back("Canvas/Pan/R" + k);
        step["TextArr"].push_back(i == 1 ? json(nullptr) : json("Canvas/Texts/T" + k));  // one without a label
        step["AnimTime"].push_back(kAnimTime);
    }
    auto group = [](const char* name, float y, json children) {
        json g = ui(name, 0, y, false);
        g["children"] = std::move(children);
        return g;
    };
    json hand = steptest::inactive(ui("Hand", 0, 0));
    hand["components"][0]["raycastTarget"] = false;
    json canvas = {
        {"name", "Canvas"},
        {"components", json::array({{{"type", "Canvas"}}})},
        {"children", json::array({group("Pan", -250, results), group("Plate", 0, props), group("Anims", 0, anims),
                                  group("Texts", 0, texts), ui("Drag", 0, 0, false), hand})}};
    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back(canvas);
    objects.push_back({{"name", "Step"}, {"components", json::array({step})}});
    return objects;
}

class Pan {
public:
    Pan() {
        steptest::registerGameClasses();
        tw.load(panScene().dump());
        steptest::giveClips(tw);
        tw.frames(1);
    }
    NoodleMix& step() { return tw.comp<NoodleMix>("Step"); }
    engine::Object& prop(int i) { return *step().PropsArr.at(i); }
    engine::Object& anim(int i) { return *step().AnimArr.at(i); }
    engine::Object& result(int i) { return *step().BowlItems.at(i); }
    engine::Object& label(int i) { return steptest::objectAt(tw, "Canvas/Texts/T" + std::to_string(i)); }
    engine::Object& hand() { return *step().HandAnim; }
    float alpha(int i) { return result(i).requireComponent<engine::Image>().renderAlpha(); }
    bool draggable(int i) {
        auto* g = prop(i).getComponent<engine::CanvasGroup>();
        return g && g->blocksRaycasts && g->interactable;
    }
    HintRecord& hint() { return tw.world().system<HintRecord>(); }

    // Begins a drag of prop i, puts it at the pan's position + offset and drops it.
    void dropAt(int i, Vec3 offset) {
        step().OnBeginDrag(prop(i).ref());
        step().OnDrag();
        step().CurrObj->transform().setPosition(step().pan->transform().position() + offset);
        step().OnEndDrag();
    }
    void add(int i) { dropAt(i, {}); }
    void addAndWait(int i) {
        add(i);
        tw.seconds(kAnimTime + kSlack);
    }
    testkit::TestWorld tw;
};

TEST(NoodleMix, StartsAskingForPropZeroOnly) {
    Pan p;
    for (int i = 0; i < kProps; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.draggable(i), i == 0);
        EXPECT_FALSE(p.anim(i).activeSelf());
        EXPECT_FALSE(p.result(i).activeSelf());
    }
    EXPECT_TRUE(p.label(0).activeSelf());
    EXPECT_TRUE(p.hand().activeSelf());
    EXPECT_EQ(p.hint().item.get(), &p.prop(0));
    EXPECT_EQ(p.hint().target.get(), p.step().pan.get());
}

TEST(NoodleMix, DropIsAcceptedStrictlyWithinTwoOfThePanInTheXYPlane) {
    struct Case {
        const char* name;
        Vec3 offset;
        bool accepted;
    } cases[] = {
        {"exactly 2.0 away", {2, 0, 0}, false},
        {"1.99 away", {0, -1.99f, 0}, true},
        {"far off in depth only", {0, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pan p;
        engine::Object& prop = p.prop(0);
        const Vec3 start = prop.transform().position();
        p.dropAt(0, c.offset);
        // Accepted or not, the prop is back where it was picked up, at once.
        EXPECT_EQ(prop.transform().parentPtr(), &steptest::objectAt(p.tw, "Canvas/Plate"));
        EXPECT_EQ(prop.transform().siblingIndex(), 0);
        EXPECT_NEAR(Vec3::distance(prop.transform().position(), start), 0, 1e-5);
        EXPECT_FALSE(p.label(0).activeSelf());
        EXPECT_FALSE(p.hand().activeSelf());
        EXPECT_EQ(p.step().curCount, c.accepted ? 1 : 0);
        EXPECT_EQ(prop.activeSelf(), !c.accepted);
        EXPECT_EQ(p.result(0).activeSelf(), c.accepted);
        EXPECT_EQ(p.anim(0).activeSelf(), c.accepted);

        p.tw.seconds(kAnimTime + kSlack);
        // Either way the hand and the label come back, for the next prop or the same one.
        const int asked = c.accepted ? 1 : 0;
        EXPECT_TRUE(p.hand().activeSelf());
        EXPECT_EQ(p.hint().item.get(), &p.prop(asked));
        EXPECT_TRUE(p.draggable(asked));
        if (!c.accepted) {
            EXPECT_TRUE(p.label(0).activeSelf());
        }
        EXPECT_TRUE(p.tw.log().errors().empty());
    }
}

TEST(NoodleMix, EachPropPlaysItsSoundAndPropThreeStaysOffTheTable) {
    struct Case {
        int prop;
        const char* loop;  // playing while the prop is added
        bool dropSound;
        bool backOnTable;
    } cases[] = {
        {0, "loop0", false, true}, {1, "loop0", false, true}, {2, "loop0", false, true},
        {3, "", true, false},      {4, "loop1", false, true}, {5, "", false, true},
    };
    Pan p;
    p.tw.seconds(0.5f);  // the settings panel links to the audio player
    auto& audio = p.tw.comp<AudioManager>("Audio");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        p.add(c.prop);
        p.tw.frames(1);
        EXPECT_EQ(steptest::playingLoop(p.tw), c.loop);
        EXPECT_EQ(audio.dropSrc->isPlaying(), c.dropSound);
        p.tw.seconds(kAnimTime + kSlack);
        EXPECT_EQ(steptest::playingLoop(p.tw), "");  // stopped when the adding time ends
        if (c.prop + 1 < kProps) {
            EXPECT_EQ(p.prop(c.prop).activeSelf(), c.backOnTable);
            EXPECT_FALSE(p.draggable(c.prop));
            EXPECT_FALSE(p.anim(c.prop).activeSelf());
        }
        p.tw.seconds(1);  // let the drop sound end
    }
    EXPECT_TRUE(p.tw.log().errors().empty());
}

TEST(NoodleMix, PropFourMixesAwayTheResultsOfPropsTwoAndThree) {
    Pan p;
    for (int i = 0; i < 4; ++i) p.addAndWait(i);
    p.add(4);
    p.tw.seconds(kAnimTime / 2);
    EXPECT_NEAR(p.alpha(4), 0.5f, 0.05f);
    EXPECT_NEAR(p.alpha(3), 0.5f, 0.05f);
    EXPECT_NEAR(p.alpha(2), 0.5f, 0.05f);
    p.tw.seconds(kAnimTime / 2 + kSlack);
    EXPECT_NEAR(p.alpha(4), 1, 1e-4);
    EXPECT_NEAR(p.alpha(3), 0, 1e-4);
    EXPECT_NEAR(p.alpha(2), 0, 1e-4);
    EXPECT_NEAR(p.alpha(1), 1, 1e-4);
    EXPECT_NEAR(p.alpha(0), 1, 1e-4);
}

TEST(NoodleMix, AfterTheLastPropEverythingGoesAndOnCompleteIsRaisedOnce) {
    Pan p;
    auto complete = steptest::countRaises(p.step().OnComplete);
    for (int i = 0; i < kProps - 1; ++i) p.addAndWait(i);
    p.add(kProps - 1);
    EXPECT_EQ(*complete, 0);
    EXPECT_TRUE(p.step().plate->activeSelf());
    p.tw.seconds(kAnimTime + kSlack);
    EXPECT_EQ(*complete, 1);
    EXPECT_FALSE(p.step().plate->activeSelf());
    for (int i = 0; i < kProps; ++i) {
        EXPECT_FALSE(p.prop(i).activeSelf()) << i;
        EXPECT_FALSE(p.anim(i).activeSelf()) << i;
    }
    EXPECT_FALSE(p.hint().pending());  // nothing left for the idle hint or the autoplay
    p.tw.seconds(10);
    EXPECT_EQ(*complete, 1);
    EXPECT_FALSE(p.hand().activeSelf());
}

// A miss followed at once by a good drop: the hint due after the miss must not end the good
// prop's adding time early (animation cut, prop back on the table, next prop draggable), nor,
// for the last prop, raise OnComplete a second time.
TEST(NoodleMix, AMissDoesNotCutIntoTheAddingTimeOfTheNextGoodDrop) {
    for (int last : {2, kProps - 1}) {
        SCOPED_TRACE("prop " + std::to_string(last));
        Pan p;
        auto complete = steptest::countRaises(p.step().OnComplete);
        for (int i = 0; i < last; ++i) p.addAndWait(i);
        p.dropAt(last, {5, 0, 0});
        p.tw.seconds(kAnimTime * 0.6f);
        p.add(last);
        p.tw.seconds(kAnimTime * 0.6f);  // the miss's delay is over, the adding time is not
        EXPECT_TRUE(p.anim(last).activeSelf());
        EXPECT_FALSE(p.prop(last).activeSelf());
        EXPECT_FALSE(p.hand().activeSelf());
        if (last + 1 < kProps) {
            EXPECT_FALSE(p.draggable(last + 1));
        }
        EXPECT_EQ(*complete, 0);

        p.tw.seconds(kAnimTime * 0.4f + kSlack);
        EXPECT_FALSE(p.anim(last).activeSelf());
        if (last + 1 < kProps) {
            EXPECT_TRUE(p.draggable(last + 1));
            EXPECT_TRUE(p.hand().activeSelf());
        }
        p.tw.seconds(2);
        EXPECT_EQ(*complete, last + 1 == kProps ? 1 : 0);
    }
}

TEST(NoodleMix, PointerDragThroughTheSceneWiring) {
    Pan p;
    p.tw.drag("Canvas/Plate/1", "Canvas/Pan");  // not asked for: deaf to the pointer
    EXPECT_EQ(p.step().curCount, 0);
    p.tw.dragTo("Canvas/Plate/0", {1800, 100});
    EXPECT_EQ(p.step().curCount, 0);
    EXPECT_TRUE(p.prop(0).activeSelf());
    p.tw.drag("Canvas/Plate/0", "Canvas/Pan");
    EXPECT_EQ(p.step().curCount, 1);
    EXPECT_FALSE(p.prop(0).activeSelf());
    EXPECT_TRUE(p.tw.log().errors().empty());
}

}  // namespace
