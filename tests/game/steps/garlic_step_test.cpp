// The garlic preparation step: one draggable ingredient at a time, the drop test in the x-y
// plane, each ingredient's own pouring time and loop sound, the mixing ingredient, the end.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/steps/garlic_step.h"
#include "tests/game/steps/step_scene.h"

namespace {

using engine::Vec3;
using steptest::json;
using steptest::ui;

// A pan scene with one ingredient "Canvas/Props/<k>" per pouring time, wired to the step; only
// ingredient 0 starts draggable. Pouring animations "Canvas/Anims/A<k>", pan contents
// "Canvas/Pan/C<k>" and instruction texts "Canvas/Texts/T<k>" (none for the last ingredient).
json garlicScene(const std::vector<float>& times) {
    const int n = static_cast<int>(times.size());
    json props = json::array(), anims = json::array(), contents = json::array(), texts = json::array();
    // The step's lists run in parallel: entry k of the times, props, animations, contents and
    // texts belongs to ingredient k, so each pass of the loop must add one entry to each list.
    json step = {{"type", "GarlicStep1"}, {"AnimTime", times}};
    for (const char* f : {"PropsArr", "AnimArr", "MainContent", "TextArr"}) step[f] = json::array();
    for (int i = 0; i < n; ++i) {
        std::string k = std::to_string(i);
        float x = -600.0f + 220.0f * i;
        json prop = ui(k, x, 300);
        prop["components"].push_back(steptest::dragWiring("GarlicStep1", "OnBeginDrag", "OnDrag", "OnEndDrag"));
        // Ingredient 0 gets no CanvasGroup and can be dragged at once. The others start blocked,
        // and the step has to release them in turn.
        if (i > 0)
            prop["components"].push_back({{"type", "CanvasGroup"}, {"interactable", false}, {"blocksRaycasts", false}});
        props.push_back(prop);
        anims.push_back(steptest::inactive(ui("A" + k, 0, 0, false)));
        contents.push_back(ui("C" + k, 0, 0));
        texts.push_back(steptest::inactive(ui("T" + k, x, 420, false)));
        step["PropsArr"].push_back("Canvas/Props/" + k);
        step["AnimArr"].push_back("Canvas/Anims/A" + k);
        step["MainContent"].push_back("Canvas/Pan/C" + k);
        // The last entry is null rather than left out, which keeps the list as long as the others.
        step["TextArr"].push_back(i + 1 < n ? json("Canvas/Texts/T" + k) : json(nullptr));
    }
    auto group = [](const char* name, json children, float y = 0) {
        json g = ui(name, 0, y, false);
        g["children"] = std::move(children);
        return g;
    };
    json hand = steptest::inactive(ui("Hand", 0, 0));
    // The hand lies over the scene as a pointer and must not catch the touches meant for the
    // ingredients.
    hand["components"][0]["raycastTarget"] = false;
    json canvasChildren = json::array({group("Props", props), group("Pan", contents, -250), group("Anims", anims),
                                       group("Texts", texts), steptest::inactive(ui("MixPart", 0, 0, false)),
                                       steptest::inactive(ui("Next", 0, 0, false)), ui("Drag", 0, 0, false), hand});
    canvasChildren[0]["rect"]["sizeDelta"] = {1920, 1080};
    step.update({{"HandAnim", "Canvas/Hand"},
                 {"ParentObj", "Canvas/Drag"},
                 {"PanObj", "Canvas/Pan"},
                 {"NextBtn", "Canvas/Next"},
                 {"MixPart", "Canvas/MixPart"}});
    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back(
        {{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", canvasChildren}});
    objects.push_back({{"name", "Step"}, {"components", json::array({step})}});
    return objects;
}

class Garlic {
public:
    explicit Garlic(const std::vector<float>& times) {
        // The order matters: the classes must be known before the load creates components by their
        // type names, and clips can only be given to sources that exist.
        steptest::registerGameClasses();
        tw.load(garlicScene(times).dump());
        steptest::giveClips(tw);
        tw.seconds(0.4f);  // the settings panel links to the audio player
    }
    GarlicStep1& step() { return tw.comp<GarlicStep1>("Step"); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    engine::Object& prop(int i) { return at("Canvas/Props/" + std::to_string(i)); }
    float contentAlpha(int i) {
        return at("Canvas/Pan/C" + std::to_string(i)).requireComponent<engine::Image>().renderAlpha();
    }
    bool draggable(int i) { return engine::CanvasGroup::allowsInteraction(prop(i)); }
    // Begins a drag of ingredient i, puts it at the pan's position + offset, drops it.
    void dropAt(int i, Vec3 offset) {
        // Calls the step's handlers directly instead of moving a pointer, so the distance to the
        // pan is exact. The position is set after OnDrag so that it is the one OnEndDrag judges.
        engine::Object& p = prop(i);
        step().OnBeginDrag(p.ref());
        step().OnDrag();
        p.transform().setPosition(at("Canvas/Pan").transform().position() + offset);
        step().OnEndDrag();
    }
    testkit::TestWorld tw;
};

TEST(GarlicStep1, DropIsAcceptedStrictlyWithinTwoOfThePanInTheXYPlane) {
    // Distances on either side of the limit: 2.0 is refused and 1.99 accepted, so the comparison
    // is strict.
    struct Case {
        const char* name;
        Vec3 offset;  // from the pan, world units
        bool accepted;
    } cases[] = {
        {"exactly 2.0 away", {2, 0, 0}, false},
        {"1.99 away", {0, -1.99f, 0}, true},
        {"2.5 away (within the mixing step's 3.0)", {0, 2.5f, 0}, false},
        {"on the pan, 5 away in depth (depth does not count)", {0, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two ingredients, so that ingredient 0 is not the last one and its drop does not lead to
        // the end of the step.
        Garlic g({1, 1});
        EXPECT_TRUE(g.at("Canvas/Texts/T0").activeSelf());
        EXPECT_TRUE(g.at("Canvas/Hand").activeSelf());
        const Vec3 start = g.prop(0).transform().position();

        g.dropAt(0, c.offset);
        // Back in place at once, its text hidden, hit or not.
        EXPECT_EQ(g.prop(0).transform().parentPtr(), &g.at("Canvas/Props"));
        EXPECT_EQ(g.prop(0).transform().siblingIndex(), 0);
        EXPECT_NEAR(Vec3::distance(g.prop(0).transform().position(), start), 0, 1e-5);
        EXPECT_FALSE(g.at("Canvas/Texts/T0").activeSelf());
        EXPECT_FALSE(g.at("Canvas/Hand").activeSelf());
        // A hit hides the ingredient while its pouring animation plays in its stead; a miss leaves
        // it visible and draggable for another try.
        EXPECT_EQ(g.prop(0).activeSelf(), !c.accepted);
        EXPECT_EQ(g.at("Canvas/Anims/A0").activeSelf(), c.accepted);
        EXPECT_EQ(steptest::playingLoop(g.tw), c.accepted ? "loop0" : "");
        EXPECT_EQ(g.draggable(0), !c.accepted);
        EXPECT_TRUE(g.tw.log().errors().empty());
    }
}

TEST(GarlicStep1, EachIngredientPoursForItsOwnTimeWithItsLoopSound) {
    // The times all differ, so an ingredient that poured for a neighbour's time would fail the
    // checks at half time or at the end.
    const std::vector<float> times = {1, 0.5f, 3, 0.7f};
    struct Case {
        int prop;
        const char* loop;
        bool mixing;
    } cases[] = {{0, "loop0", false}, {1, "loop0", false}, {2, "loop1", true}, {3, "loop0", false}};
    Garlic g(times);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        const float t = times[c.prop];
        ASSERT_TRUE(g.draggable(c.prop));
        // A real drag through the input, unlike dropAt, so the drag wiring and the blocking of the
        // other ingredients are exercised too.
        g.tw.drag("Canvas/Props/" + std::to_string(c.prop), "Canvas/Pan");
        EXPECT_FALSE(g.prop(c.prop).activeSelf());
        // The mixing part appears with ingredient 2 and is still there for ingredient 3.
        EXPECT_TRUE(g.at("Canvas/MixPart").activeSelf() == (c.prop >= 2));
        // Half way through the pour the new content should be half faded in. For the 0.5 s
        // ingredient the tolerance of 0.05 allows about 0.025 s of error.
        g.tw.seconds(t / 2);
        EXPECT_EQ(steptest::playingLoop(g.tw), c.loop);
        EXPECT_NEAR(g.contentAlpha(c.prop), 0.5f, 0.05f);
        if (c.mixing) {
            EXPECT_NEAR(g.contentAlpha(1), 0.5f, 0.05f);  // fading out over the same time
        }
        // No other ingredient can be picked up while this one pours.
        for (int other = 0; other < static_cast<int>(times.size()); ++other) EXPECT_FALSE(g.draggable(other)) << other;

        // Slightly more than the other half, so the pour has certainly ended and its loop sound
        // has stopped.
        g.tw.seconds(t / 2 + 0.05f);
        EXPECT_EQ(steptest::playingLoop(g.tw), "");
        EXPECT_NEAR(g.contentAlpha(c.prop), 1, 1e-4);
        if (c.mixing) {
            EXPECT_NEAR(g.contentAlpha(1), 0, 1e-4);
        }
        EXPECT_FALSE(g.at("Canvas/Anims/A" + std::to_string(c.prop)).activeSelf());
        const bool last = c.prop + 1 == static_cast<int>(times.size());
        if (!last) {
            // Back in its place, no longer draggable; the hand and text move on to the next.
            EXPECT_TRUE(g.prop(c.prop).activeSelf());
            EXPECT_FALSE(g.draggable(c.prop));
            EXPECT_TRUE(g.draggable(c.prop + 1));
            EXPECT_TRUE(g.at("Canvas/Hand").activeSelf());
            // After ingredient 2 the next is number 3, the last, for which no text was wired: 2 +
            // 2 < 4 is false, so T3 must stay hidden.
            EXPECT_EQ(g.at("Canvas/Texts/T" + std::to_string(c.prop + 1)).activeSelf(), c.prop + 2 < 4);
        }
    }
    EXPECT_EQ(g.tw.log().count("-------Finish-----------------"), 1);
    EXPECT_TRUE(g.tw.log().errors().empty());
}

TEST(GarlicStep1, TheLastIngredientHidesEverythingAndShowsTheNextButton) {
    // One ingredient checks that the first can also be the last; three reach the mixing
    // ingredient, so MixPart has been shown and must be hidden again.
    for (const std::vector<float>& times : {std::vector<float>{0.5f}, std::vector<float>{0.5f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(times.size());
        Garlic g(times);
        for (int i = 0; i < static_cast<int>(times.size()); ++i) {
            g.dropAt(i, {});
            EXPECT_FALSE(g.at("Canvas/Next").activeSelf());
            g.tw.seconds(0.55f);
        }
        EXPECT_TRUE(g.at("Canvas/Next").activeSelf());
        EXPECT_FALSE(g.at("Canvas/MixPart").activeSelf());
        // Earlier ingredients came back into place after pouring, so the end has to hide them as
        // well as the last one.
        for (int i = 0; i < static_cast<int>(times.size()); ++i) EXPECT_FALSE(g.prop(i).activeSelf()) << i;
        EXPECT_FALSE(g.at("Canvas/Hand").activeSelf());
        EXPECT_EQ(g.tw.log().count("-------Finish-----------------"), 1);
        EXPECT_TRUE(g.tw.log().errors().empty());
    }
}

TEST(GarlicStep1, TheIngredientsNumberIsReadFromItsName) {
    // Listed in PropsArr in the order of their numbers, wherever they stand among their siblings.
    json scene = garlicScene({0.5f, 2});
    // Relies on the order in garlicScene: the Canvas is the fourth object, after the sound objects
    // and the camera, and Props is its first child.
    json& props = scene[3]["children"][0]["children"];
    std::swap(props[0], props[1]);
    // The Garlic class loads its own scene in its constructor, so the altered scene is set up here
    // by the same steps.
    steptest::registerGameClasses();
    testkit::TestWorld tw;
    tw.load(scene.dump());
    steptest::giveClips(tw);
    auto& step = tw.comp<GarlicStep1>("Step");
    tw.seconds(0.4f);
    tw.drag("Canvas/Props/0", "Canvas/Pan");
    EXPECT_EQ(step.CurrId, 0);
    // Ingredient 0 now stands second among its siblings and must return there, not to the place
    // that its number suggests.
    EXPECT_EQ(steptest::objectAt(tw, "Canvas/Props/0").transform().siblingIndex(), 1);
    tw.seconds(0.55f);
    tw.drag("Canvas/Props/1", "Canvas/Pan");
    EXPECT_EQ(step.CurrId, 1);
    EXPECT_TRUE(steptest::objectAt(tw, "Canvas/Anims/A1").activeSelf());
    // Still pouring at 1.9 s and finished at 2.05 s. Had it used ingredient 0's 0.5 s, the next
    // button would already be showing here.
    tw.seconds(1.9f);  // ingredient 1 pours for its own 2 seconds
    EXPECT_FALSE(steptest::objectAt(tw, "Canvas/Next").activeSelf());
    tw.seconds(0.15f);
    EXPECT_TRUE(steptest::objectAt(tw, "Canvas/Next").activeSelf());
    EXPECT_TRUE(tw.log().errors().empty());
}

}  // namespace
