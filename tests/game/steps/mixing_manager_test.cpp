// The staged mixing step: the order of items, the drop test, groups, skipped results, the mixing
// tool, the special cases by level name, the ending operations and the pointer wiring.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/scene_event.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/steps/mixing_manager.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/steps/step_scene.h"

namespace {

using engine::ObjectRef;
using engine::Vec3;
using steptest::countLines;
using steptest::json;
using steptest::ui;

constexpr float kAnimTime = 0.5f;  // every item's adding time in the fixture
constexpr float kPop = 0.25f;      // popSpeed
// Added to waits so that frame rounding can't leave an animation just short of its end. An item's
// wait, for example, is 0.5 + 0.05 = 0.55 s.
constexpr float kSlack = 0.05f;

// A mixing scene with n table items "Canvas/Table/i<k>" (renamed "<k>" by the step), each wired
// to the step by an EventTrigger, their results "Canvas/Bowl/R<k>", adding animations
// "Canvas/Anims/A<k>", labels "Canvas/Texts/T<k>" and unused stand-ins "Canvas/Stand/D<k>".
json mixingScene(int n) {
    json table = json::array(), results = json::array(), anims = json::array(), texts = json::array(),
         standIns = json::array();
    json step = {{"type", "MixingManager"}};
    // The lists start as empty arrays and grow in step, so index k means the same item in all of
    // them. A test that replaces one list has to keep that alignment.
    for (const char* f : {"TableItems", "BowlItems", "BowlItemsAnim", "DragItems", "TextArr", "AnimTime"})
        step[f] = json::array();
    for (int i = 0; i < n; ++i) {
        std::string k = std::to_string(i);
        // Item 0 stands at -800, item 8 at 640 and item 12 at 1360, which is outside the 1920-wide
        // table. That does no harm because the tests with so many items call the step directly
        // instead of using the pointer.
        float x = -800.0f + 180.0f * i;
        json item = ui("i" + k, x, 300);
        item["components"].push_back(
            steptest::dragWiring("MixingManager", "BeginDragItems", "onDragItems", "DropItems"));
        table.push_back(item);
        // Results start active, unlike the animations and labels below, so a test that finds them
        // inactive proves that the step hid them.
        results.push_back(ui("R" + k, 0, 0));
        anims.push_back(steptest::inactive(ui("A" + k, 0, 0, false)));
        texts.push_back(steptest::inactive(ui("T" + k, x, 400, false)));
        standIns.push_back(steptest::inactive(ui("D" + k, x, 300)));
        // These paths use the names from before the step's renaming. Tests that look items up by
        // path after the first frame have to use "Canvas/Table/0" and so on.
        step["TableItems"].push_back("Canvas/Table/i" + k);
        step["BowlItems"].push_back("Canvas/Bowl/R" + k);
        step["BowlItemsAnim"].push_back("Canvas/Anims/A" + k);
        step["DragItems"].push_back(nullptr);
        step["TextArr"].push_back("Canvas/Texts/T" + k);
        step["AnimTime"].push_back(kAnimTime);
    }
    auto group = [](const char* name, json children) {
        json g = ui(name, 0, 0, false);
        g["children"] = std::move(children);
        return g;
    };
    json hand = steptest::inactive(ui("Hand", 0, 0));
    hand["components"][0]["raycastTarget"] = false;  // the hint never takes the finger
    json reveal = ui("Reveal", 0, 0, false);
    reveal["components"].push_back({{"type", "ParticleSystem"}, {"burstCount", 5}});
    json canvasChildren = json::array(
        {group("Table", table), group("Bowl", results), ui("Bowl1", 300, -250), group("Anims", anims),
         group("Texts", texts), group("Stand", standIns), steptest::inactive(ui("MixPart", 0, 0, false)),
         steptest::inactive(ui("Done", 0, 0, false)), steptest::inactive(ui("Next", 0, 0, false)),
         steptest::inactive(ui("More", 0, 0, false)), steptest::inactive(ui("AD", 0, 0, false)),
         steptest::inactive(ui("Panel", 0, 0, false)), steptest::inactive(ui("Marker", 0, 0, false)),
         group("Groups", json::array({ui("G0", 0, 0, false), ui("G1", 0, 0, false), ui("G2", 0, 0, false)})), reveal,
         ui("Drag", 0, 0, false), hand});
    canvasChildren[0]["rect"]["sizeDelta"] = {1920, 1080};
    canvasChildren[1]["rect"]["anchoredPosition"] = {0, -250};

    step.update({{"groups", {"Canvas/Groups/G0", "Canvas/Groups/G1", "Canvas/Groups/G2"}},
                 {"AD", "Canvas/AD"},
                 {"nextBtn", "Canvas/Next"},
                 {"doneBtn", "Canvas/Done"},
                 {"moreBtn", "Canvas/More"},
                 {"MixPart", "Canvas/MixPart"},
                 {"Bowl1", "Canvas/Bowl1"},
                 {"TempParent", "Canvas/Table"},
                 {"ParentObj", "Canvas/Drag"},
                 {"Bowl", "Canvas/Bowl"},
                 {"HandArrow", "Canvas/Hand"},
                 {"Panel", "Canvas/Panel"},
                 {"rewP", "Canvas/Reveal"},
                 {"popSpeed", kPop}});
    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back(
        {{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", canvasChildren}});
    objects.push_back({{"name", "Step"}, {"components", json::array({step})}});
    return objects;
}

// The MixingManager's fields in a scene from mixingScene().
json& fields(json& scene) { return scene.back()["components"][0]; }

// A loaded mixing scene, driven by calling the step's methods as the wiring would.
class Mixing {
public:
    // No time passes here, unlike in the knife fixture, so a test can look at the first frame
    // before choosing to call waitForInit().
    explicit Mixing(const json& scene, const std::string& sceneName = "Test") {
        steptest::registerGameClasses();
        tw.load(scene.dump(), sceneName);
        steptest::giveClips(tw);
    }

    MixingManager& step() { return tw.comp<MixingManager>("Step"); }
    // Goes through the step's own list instead of a path, so it works both before and after the
    // renaming. An index beyond the list throws instead of reading past the end.
    engine::Object& item(int i) { return *step().TableItems.at(i); }
    engine::Object& result(int i) { return *step().BowlItems.at(i); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    engine::Object& hand() { return *step().HandArrow; }
    float scale(const engine::Object& o) { return o.transform().localScale().x; }
    float renderAlpha(int i) { return result(i).requireComponent<engine::Image>().renderAlpha(); }
    // An item without a CanvasGroup counts as not draggable, and both flags have to be set for it
    // to count as draggable.
    bool draggable(int i) {
        auto* g = item(i).getComponent<engine::CanvasGroup>();
        return g && g->blocksRaycasts && g->interactable;
    }

    // One second until InitLevel runs, 0.25 s for the items to pop up and the slack: 1.3 s in all.
    void waitForInit() { tw.seconds(1 + kPop + kSlack); }
    // Begins a drag of item i, puts the dragged object at the bowl's position + offset, drops it.
    void dropAt(int i, Vec3 offset) {
        step().BeginDragItems(item(i).ref());
        step().curObj->transform().setPosition(step().Bowl->transform().position() + offset);
        step().DropItems();
    }
    // Returns with the adding time still running, so a test can look at the state in between.
    // addAndWait() also lets that time pass.
    void add(int i) { dropAt(i, {}); }
    void addAndWait(int i) {
        add(i);
        tw.seconds(kAnimTime + kSlack);
    }
    // Includes the item at last, and goes in list order because the step turns down an item it has
    // not asked for.
    void addUpTo(int last) {
        for (int i = 0; i <= last; ++i) addAndWait(i);
    }
    testkit::TestWorld tw;
};

TEST(MixingManager, StartHidesTheItemsAndInitLevelAsksForTheFirstAfterOneSecond) {
    Mixing m(mixingScene(3));
    m.tw.frames(1);
    EXPECT_EQ(countLines(m.tw, "Dish Cooked"), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.item(i).name(), std::to_string(i));
        EXPECT_EQ(m.scale(m.item(i)), 0);
        EXPECT_FALSE(m.draggable(i));
        EXPECT_FALSE(m.result(i).activeSelf());
        EXPECT_FALSE(m.step().BowlItemsAnim[i]->activeSelf());
    }
    // Still short of the one-second delay, so nothing may have popped up yet and no hint may show.
    m.tw.seconds(0.9f);
    EXPECT_EQ(m.scale(m.item(0)), 0);
    EXPECT_FALSE(m.hand().activeSelf());

    m.tw.seconds(0.1f + kPop + kSlack);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.scale(m.item(i)), 1, 1e-4) << i;
    EXPECT_EQ(m.step().askID, 0);
    // All three items are visible by now, but being visible does not make an item draggable: just
    // the one asked for takes the pointer.
    EXPECT_TRUE(m.draggable(0));
    EXPECT_FALSE(m.draggable(1));
    EXPECT_TRUE(m.hand().activeSelf());
    EXPECT_TRUE(m.step().TextArr[0]->activeSelf());
    EXPECT_FALSE(m.step().TextArr[1]->activeSelf());
    EXPECT_TRUE(m.tw.log().errors().empty());
}

TEST(MixingManager, WithoutIsOnStartNothingShowsUntilTheSceneCallsInitLevel) {
    json scene = mixingScene(2);
    fields(scene)["isOnStart"] = false;
    Mixing m(scene);
    // Twice the usual delay, which rules out a start that is merely late.
    m.tw.seconds(2);
    EXPECT_EQ(m.scale(m.item(0)), 0);
    // Called by name through the class registration, the way a scene event reaches the step.
    EXPECT_TRUE(engine::callMethod(m.at("Step").ref(), "MixingManager", "InitLevel", {}));
    m.tw.seconds(kPop + kSlack);
    EXPECT_NEAR(m.scale(m.item(1)), 1, 1e-4);
    EXPECT_TRUE(m.hand().activeSelf());
}

TEST(MixingManager, DropIsAcceptedStrictlyWithinThreeOfTheBowlAndOnlyForTheItemAskedFor) {
    // The first two cases pin the limit from both sides. The depth case would pass a test in the
    // x-y plane, as the knife step uses. The last lies right on the bowl, so its turn is the sole
    // reason to reject it.
    struct Case {
        const char* name;
        int item;
        Vec3 offset;  // from the bowl, world units
        bool accepted;
    } cases[] = {
        {"exactly 3.0 away", 0, {3, 0, 0}, false},
        {"2.99 away", 0, {0, -2.99f, 0}, true},
        {"3.0 away in depth (the test is three-dimensional)", 0, {0, 0, 3}, false},
        {"out of turn, on the bowl", 1, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixing m(mixingScene(3));
        m.waitForInit();
        engine::Object& item = m.item(c.item);
        const Vec3 start = item.transform().position();
        // Recorded before the drag, which moves the item to another parent for its duration.
        const int index = item.transform().siblingIndex();

        m.dropAt(c.item, c.offset);
        // The line holds the item asked for, a dash and the item dropped, so dropping item 1 while
        // item 0 is wanted logs "0-1". It is written for rejected drops too.
        EXPECT_EQ(countLines(m.tw, "0-" + std::to_string(c.item)), 1);
        // Accepted or not, the item is back where it was picked up, at once.
        EXPECT_EQ(item.transform().parentPtr(), &m.at("Canvas/Table"));
        EXPECT_EQ(item.transform().siblingIndex(), index);
        EXPECT_NEAR(Vec3::distance(item.transform().position(), start), 0, 1e-5);
        EXPECT_FALSE(m.step().TextArr[c.item]->activeSelf());
        EXPECT_FALSE(m.hand().activeSelf());
        // The count rises at the drop itself, whereas askID moves on after the adding time.
        EXPECT_EQ(m.step().curCount, c.accepted ? 1 : 0);
        EXPECT_EQ(item.activeSelf(), !c.accepted);
        EXPECT_EQ(m.result(0).activeSelf(), c.accepted);
        // This line accompanies a result that fades in, so a rejected drop must not write it.
        EXPECT_EQ(countLines(m.tw, "--------------------------Call----------------------"), c.accepted ? 1 : 0);

        m.tw.seconds(kAnimTime + kSlack);
        // A rejected drop leaves the step asking for the same item with the hand hidden.
        EXPECT_EQ(m.step().askID, c.accepted ? 1 : 0);
        EXPECT_EQ(m.hand().activeSelf(), c.accepted);
        EXPECT_TRUE(m.tw.log().errors().empty());
    }
}

TEST(MixingManager, OneGroupOfAllItemsShrinksAndCompletesAfterTheLast) {
    // Without ItemSeperator the step treats all items as a single group.
    Mixing m(mixingScene(3));
    auto complete = steptest::countRaises(m.step().OnComplete);
    m.waitForInit();
    m.addUpTo(1);
    m.add(2);
    EXPECT_EQ(*complete, 0);  // not before the last adding time has passed
    m.tw.seconds(kAnimTime + kSlack);
    EXPECT_EQ(*complete, 1);
    // The group shrinks after completion has been raised, so the scales need this further wait.
    m.tw.seconds(kPop + kSlack);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.scale(m.item(i)), 0, 1e-4) << i;
    // A line with " / " marks the change to another group, and here there is none to change to.
    EXPECT_EQ(m.tw.log().count(" / "), 0);
    m.tw.seconds(2);
    EXPECT_EQ(*complete, 1);
}

TEST(MixingManager, ItemSeperatorPlaysTheGroupsOneAfterAnother) {
    json scene = mixingScene(5);
    // Sizes, not indices: {3, 2} makes items 0 to 2 the first group and items 3 and 4 the second.
    fields(scene)["ItemSeperator"] = {3, 2};
    Mixing m(scene);
    auto complete = steptest::countRaises(m.step().OnComplete);
    auto nextFun = steptest::countRaises(m.step().OnNextFunStart);
    m.waitForInit();
    // The second group stays at scale 0 until its turn.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(m.scale(m.item(i)), i < 3 ? 1 : 0, 1e-4) << i;

    m.addUpTo(1);
    m.add(2);
    EXPECT_EQ(m.tw.log().count(" / "), 0);
    m.tw.seconds(kAnimTime + kSlack);
    EXPECT_EQ(countLines(m.tw, "0 / 3"), 1);
    // Written once for each item of the group that comes next, here items 3 and 4.
    EXPECT_EQ(countLines(m.tw, "---------------------------------------------------------if---------------------"), 2);
    EXPECT_EQ(m.step().askID, 3);
    EXPECT_EQ(m.step().startIndx, 3);
    // The end index is exclusive: the group covers 3 and 4, so startIndx is 3 and endIndx is 5.
    EXPECT_EQ(m.step().endIndx, 5);
    EXPECT_TRUE(m.hand().activeSelf());
    // The old group shrinks and the new one grows during the same pop time, so one wait covers
    // both.
    m.tw.seconds(kPop + kSlack);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(m.scale(m.item(i)), i < 3 ? 0 : 1, 1e-4) << i;

    m.addAndWait(3);
    m.addAndWait(4);
    EXPECT_EQ(*complete, 1);
    // The fixture sets no levelName, and without one of the names in the next test the group
    // change leaves this event alone.
    EXPECT_EQ(*nextFun, 0);
    EXPECT_EQ(m.tw.log().count(" / "), 1);  // the last group ends without a group-change line
    m.tw.seconds(kPop + kSlack);
    EXPECT_NEAR(m.scale(m.item(3)), 0, 1e-4);
    EXPECT_NEAR(m.scale(m.item(4)), 0, 1e-4);
    EXPECT_TRUE(m.tw.log().errors().empty());
}

TEST(MixingManager, TwoLevelsRaiseOnNextFunStartOncePerItemOfTheNextGroup) {
    const std::string extraLine =
        "---------------------------------------------------------if-11111111111111111--------------------";
    struct Case {
        const char* level;
        int raised;
    } cases[] = {{"NoodlesStep3", 2}, {"GarlicFriedRiceStep2", 2}, {"NoodlesStep2", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        json scene = mixingScene(3);
        // A first group of one item means that adding item 0 already changes the group. The next
        // group has two items, hence two raises in the levels that have them and none in the
        // others.
        fields(scene)["ItemSeperator"] = {1, 2};
        fields(scene)["levelName"] = c.level;
        Mixing m(scene);
        auto nextFun = steptest::countRaises(m.step().OnNextFunStart);
        m.waitForInit();
        m.addAndWait(0);
        EXPECT_EQ(*nextFun, c.raised);
        // The extra log line and the raise go together, so both are compared with the same number.
        EXPECT_EQ(countLines(m.tw, extraLine), c.raised);
        EXPECT_EQ(m.step().askID, 1);
    }
}

TEST(MixingManager, CustomModeWaitsForTheSceneOnlyWhenTheGroupsEventHasListeners) {
    for (bool withListener : {true, false}) {
        SCOPED_TRACE(withListener ? "with a listener" : "without listeners");
        json scene = mixingScene(3);
        fields(scene)["ItemSeperator"] = {2, 1};
        // In this mode a group change invokes the finished group's entry in CustomEvent. What
        // happens next depends on whether that entry has listeners, so the loop runs the same
        // scene both ways.
        fields(scene)["isCustomMode"] = true;
        json listeners = json::array();
        if (withListener)
            listeners.push_back(
                {{"target", "Canvas/Marker"}, {"component", "Object"}, {"method", "SetActive"}, {"arg", true}});
        // One list of listeners per group. The first belongs to the group of two that this test
        // finishes, and the second stays empty.
        fields(scene)["CustomEvent"] = {listeners, json::array()};
        Mixing m(scene);
        m.waitForInit();
        m.addUpTo(1);

        EXPECT_EQ(m.at("Canvas/Marker").activeSelf(), withListener);
        EXPECT_EQ(countLines(m.tw, "0 / 2"), 1);
        EXPECT_EQ(m.tw.log().count("if-----"), 0);  // no per-item lines in custom mode
        if (withListener) {
            // Left for the scene to bring back; the step waits for ProceedOncustomEvent.
            EXPECT_FALSE(m.item(2).activeSelf());
            // Still the index of the item just added. It moves to 2 once ProceedOncustomEvent has
            // been called.
            EXPECT_EQ(m.step().askID, 1);
            EXPECT_FALSE(m.hand().activeSelf());
            m.item(2).setActive(true);  // the scene's custom work
            EXPECT_TRUE(engine::callMethod(m.at("Step").ref(), "MixingManager", "ProceedOncustomEvent", {}));
        } else {
            // With no custom work the next group shows at once, so the item the hand points at can
            // be picked up.
            EXPECT_TRUE(m.item(2).activeSelf());
            EXPECT_EQ(m.step().askID, 2);
            EXPECT_TRUE(m.hand().activeSelf());
        }
        // From here both variants must have reached the same state: item 2 at full size, asked for
        // and draggable.
        m.tw.seconds(kPop + kSlack);
        EXPECT_NEAR(m.scale(m.item(2)), 1, 1e-4);
        EXPECT_TRUE(m.draggable(2));
        EXPECT_EQ(m.step().askID, 2);
        EXPECT_EQ(m.step().startIndx, 2);
        EXPECT_EQ(m.step().endIndx, 3);
        // A real pointer drag, which fails if the item is inactive or deaf to raycasts even though
        // the step's own fields look right.
        m.tw.drag("Canvas/Table/2", "Canvas/Bowl");
        EXPECT_EQ(m.step().curCount, 3);
    }
}

TEST(MixingManager, SkippedItemShowsItsResultWithoutFadeAfterItsAddingTime) {
    json scene = mixingScene(3);
    // The list of skipped items is a string, here naming just item 1.
    fields(scene)["skipObjects"] = "1";
    Mixing m(scene);
    m.waitForInit();
    m.addAndWait(0);
    // The flag describes the item now asked for, not the one just added. It is true as soon as
    // item 1 is next and false again once item 2 is.
    EXPECT_TRUE(m.step().isSkipped);
    m.add(1);
    EXPECT_EQ(countLines(m.tw, "--------------------------Call----------------------"), 1);  // item 0's only
    EXPECT_FALSE(m.result(1).activeSelf());
    m.tw.seconds(kAnimTime + kSlack);
    EXPECT_TRUE(m.result(1).activeSelf());
    // The result appeared about 0.05 s ago, so a fade over the adding time would still be far
    // below full alpha here.
    EXPECT_EQ(m.renderAlpha(1), 1);
    EXPECT_FALSE(m.step().isSkipped);  // item 2 is not listed
}

TEST(MixingManager, AcceptingTheMixingToolFadesTheEarlierResultsOutAndShowsTheMixing) {
    json scene = mixingScene(4);
    // The tool is an item index, so items 0 and 1 are the earlier results that have to go.
    fields(scene)["MixingToolID"] = 2;
    Mixing m(scene);
    m.waitForInit();
    m.addUpTo(1);
    EXPECT_FALSE(m.at("Canvas/MixPart").activeSelf());
    m.add(2);
    // The mixing object appears at the drop, without waiting for the adding time.
    EXPECT_TRUE(m.at("Canvas/MixPart").activeSelf());
    // Halfway through the three-second fade, alpha should have gone from 1 to about 0.5. The
    // tool's own 0.5 s are long over by then.
    m.tw.seconds(1.5f);
    EXPECT_NEAR(m.renderAlpha(0), 0.5f, 0.02f);  // over 3 seconds
    EXPECT_NEAR(m.renderAlpha(1), 0.5f, 0.02f);
    EXPECT_NEAR(m.renderAlpha(2), 1, 1e-4);  // the tool's own result faded in over its adding time
    m.tw.seconds(1.5f + kSlack);
    EXPECT_NEAR(m.renderAlpha(0), 0, 1e-4);
    EXPECT_NEAR(m.renderAlpha(1), 0, 1e-4);
}

TEST(MixingManager, LevelsFadeOutEarlierResultsWithTheirReplacingItem) {
    struct Case {
        const char* level;
        int item;
        std::vector<int> fadedOut;
    } cases[] = {
        {"ChakalaMix2", 2, {0, 1}},
        {"ChakalaMix2", 1, {}},
        {"GarlicFriedRiceStep2", 3, {1, 2}},
        {"GarlicFriedRiceStep2", 2, {}},
        {"", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " item " + std::to_string(c.item));
        json scene = mixingScene(4);
        fields(scene)["levelName"] = c.level;
        Mixing m(scene);
        m.waitForInit();
        // Includes the replacing item and its adding time, so the fade-out has to be finished
        // within that 0.55 s, much sooner than the three seconds the mixing tool takes.
        m.addUpTo(c.item);
        for (int i = 0; i < c.item; ++i) {
            // Results outside the list must keep full alpha. With item 3 of GarlicFriedRiceStep2,
            // for example, results 1 and 2 are gone and result 0 remains.
            bool faded = std::ranges::count(c.fadedOut, i) > 0;
            EXPECT_NEAR(m.renderAlpha(i), faded ? 0 : 1, 1e-4) << i;
        }
    }
}

TEST(MixingManager, LevelsTakeSomeItemsOffTheTableOnceAdded) {
    // The same index can behave differently by level: item 1 leaves the table in NoodlesStep2 but
    // comes back in NoodlesStep3, where item 8 is the one that leaves.
    struct Case {
        const char* level;
        int items, item;
        bool leaves;
    } cases[] = {
        {"NoodlesStep2", 3, 1, true},
        {"NoodlesStep2", 3, 2, true},
        {"GarlicFriedRiceStep2", 3, 1, true},
        {"GarlicFriedRiceStep2", 3, 2, true},
        {"NoodlesStep3", 9, 8, true},
        {"NoodlesStep3", 3, 1, false},
        {"NoodlesStep2", 3, 0, false},
        {"", 3, 2, false},
        {"", 9, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " item " + std::to_string(c.item));
        json scene = mixingScene(c.items);
        fields(scene)["levelName"] = c.level;
        Mixing m(scene);
        m.waitForInit();
        for (int i = 0; i < c.item; ++i) m.addAndWait(i);
        m.add(c.item);
        EXPECT_FALSE(m.item(c.item).activeSelf());  // hidden while being added
        EXPECT_TRUE(m.step().BowlItemsAnim[c.item]->activeSelf());
        m.tw.seconds(kAnimTime + kSlack);
        // An item that does not leave is switched on again when its adding time ends, so the
        // activity before and after the wait tells the two kinds apart.
        EXPECT_EQ(m.item(c.item).activeSelf(), !c.leaves);
        EXPECT_TRUE(m.result(c.item).activeSelf());
        EXPECT_FALSE(m.step().BowlItemsAnim[c.item]->activeSelf());
    }
}

TEST(MixingManager, SecondBowlOfNoodlesStep2PopsUpWithTheFirstGroup) {
    for (const char* level : {"NoodlesStep2", "NoodlesStep3"}) {
        SCOPED_TRACE(level);
        json scene = mixingScene(2);
        fields(scene)["levelName"] = level;
        Mixing m(scene);
        m.tw.frames(1);
        const bool noodles2 = std::string(level) == "NoodlesStep2";
        // The one moment that separates the levels: in NoodlesStep2 the second bowl has been
        // shrunk to 0 by the first frame, in the other it keeps its scale. After the pop both read
        // 1.
        EXPECT_EQ(m.scale(m.at("Canvas/Bowl1")), noodles2 ? 0 : 1);
        m.waitForInit();
        EXPECT_NEAR(m.scale(m.at("Canvas/Bowl1")), 1, 1e-4);
    }
}

TEST(MixingManager, LoopSoundsFollowTheLevelTheItemAndTheScene) {
    struct Case {
        const char* level;
        const char* scene;
        // In the cases about levels this index lies beyond the item under test, so the mixing tool
        // can't be what picks the loop. The last three cases set it to the item itself.
        int mixingTool;
        int item;
        const char* loop;  // playing while the item is added
    } cases[] = {
        {"", "Test", 5, 0, "loop0"},
        {"ItalienPastaStep1", "Test", 13, 3, "loop1"},
        {"ItalienPastaStep1", "Test", 13, 12, "loop1"},
        {"ItalienPastaStep1", "Test", 13, 2, "loop0"},
        {"ItalienPastaStep1", "Test", 13, 11, "loop0"},
        {"ChakalaMix2", "Test", 5, 2, "loop1"},
        {"ChakalaMix2", "Test", 5, 3, "loop0"},
        {"ChakalaMix2", "Test", 9, 7, "loop1"},
        {"ChakalaMix2", "Test", 9, 6, "loop0"},
        {"", "Test", 1, 1, "loop1"},         // the mixing tool
        {"", "FishFry", 1, 1, "loop2"},      // mixing in the scene named FishFry
        {"FishFry", "Test", 1, 1, "loop1"},  // the level name does not count there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + "/" + c.scene + " item " + std::to_string(c.item));
        // Enough items to reach the one under test, and at least four: item 12 needs 13 items,
        // item 0 gets 4.
        json scene = mixingScene(std::max(4, c.item + 1));
        fields(scene)["levelName"] = c.level;
        fields(scene)["MixingToolID"] = c.mixingTool;
        Mixing m(scene, c.scene);
        m.waitForInit();
        for (int i = 0; i < c.item; ++i) m.addAndWait(i);
        // Silence before the drop shows that the loops of the earlier items have ended, so the
        // loop heard next belongs to this item.
        EXPECT_EQ(steptest::playingLoop(m.tw), "");
        m.add(c.item);
        // Gives the sound one frame to start before it is read.
        m.tw.frames(1);
        EXPECT_EQ(steptest::playingLoop(m.tw), c.loop);
        m.tw.seconds(kAnimTime + kSlack);
        EXPECT_EQ(steptest::playingLoop(m.tw), "");  // stopped when the adding time ends
    }
}

TEST(MixingManager, DragDuringTheAddingTimeNeitherCountsTwiceNorRedirectsTheReset) {
    // With stand-ins the table item stays on the table once added, no longer draggable; the step
    // still holds if its operations are called for it all the same.
    json scene = mixingScene(3);
    fields(scene)["DragItems"] = {"Canvas/Stand/D0", "Canvas/Stand/D1", "Canvas/Stand/D2"};
    Mixing m(scene);
    m.waitForInit();
    const Vec3 tablePlace = m.item(0).transform().position();

    m.add(0);
    engine::Object& standIn = *m.step().DragItems[0];
    EXPECT_FALSE(standIn.activeSelf());  // the stand-in was dragged and accepted
    EXPECT_TRUE(m.item(0).activeSelf());
    EXPECT_FALSE(m.draggable(0));
    EXPECT_EQ(m.item(0).transform().position().x, tablePlace.x);
    EXPECT_EQ(m.step().curCount, 1);

    // Item 0 is still the one asked for during its adding time, so the order check alone would let
    // this drop count again.
    m.add(0);  // again, while item 0 is still being added
    EXPECT_EQ(m.step().curCount, 1);
    EXPECT_EQ(countLines(m.tw, "--------------------------Call----------------------"), 1);
    m.tw.seconds(kAnimTime + kSlack);
    EXPECT_EQ(m.step().askID, 1);

    m.add(1);
    // At 5 units the drop is rejected, but it makes item 0 the last one dragged while item 1 is
    // being added. The end of the adding time must still switch off animation 1 and show result 1.
    m.dropAt(0, {5, 0, 0});  // item 0 picked up again and dropped beside the bowl
    m.tw.seconds(kAnimTime + kSlack);
    EXPECT_FALSE(m.step().BowlItemsAnim[1]->activeSelf());
    EXPECT_TRUE(m.result(1).activeSelf());
    EXPECT_EQ(m.step().askID, 2);
    EXPECT_EQ(m.step().curCount, 2);
}

// Scenes where the table item stays hidden and its stand-in, wired to the step with the table
// item as argument, is what stands on the table and what the finger holds.
TEST(MixingManager, AHiddenTableItemsStandInIsWhatTheHintAndTheAutoplayAskFor) {
    json scene = mixingScene(2);
    // Counts back from the end: the step is last and the canvas is just before it.
    json& canvas = scene[scene.size() - 2]["children"];
    for (int i = 0; i < 2; ++i) {
        std::string k = std::to_string(i);
        canvas[0]["children"][i]["active"] = false;  // Canvas/Table/i<k>
        json& standIn = canvas[5]["children"][i];    // Canvas/Stand/D<k>
        standIn["active"] = true;
        standIn["rect"]["sizeDelta"] = {160, 160};
        json wiring = steptest::dragWiring("MixingManager", "BeginDragItems", "onDragItems", "DropItems");
        wiring["beginDrag"][0].erase("dynamic");
        wiring["beginDrag"][0]["arg"] = "Canvas/Table/i" + k;
        standIn["components"].push_back(wiring);
    }
    fields(scene)["DragItems"] = {"Canvas/Stand/D0", "Canvas/Stand/D1"};
    Mixing m(scene);
    m.waitForInit();
    HintRecord& hint = m.tw.world().system<HintRecord>();
    EXPECT_EQ(hint.item.get(), m.step().DragItems[0].get());
    EXPECT_EQ(hint.target.get(), m.step().Bowl.get());
    EXPECT_TRUE(hint.pending());

    // A miss: the stand-in goes back, and after six idle seconds the hand shows it again.
    m.tw.dragTo("Canvas/Stand/D0", {1700, 100});
    EXPECT_EQ(m.step().curCount, 0);
    EXPECT_FALSE(m.hand().activeSelf());
    m.tw.seconds(HintRecord::kIdleSeconds + kSlack);
    EXPECT_TRUE(m.hand().activeSelf());
    EXPECT_EQ(hint.item.get(), m.step().DragItems[0].get());

    // Following the request, as the autoplay does, plays the step through.
    for (int i = 0; i < 2; ++i) {
        // The request is read again on each pass because it changes once an item is added: first
        // it names D0, then D1.
        m.tw.drag(hint.item->path(), hint.target->path());
        m.tw.seconds(kAnimTime + kSlack);
    }
    EXPECT_EQ(m.step().curCount, 2);
    EXPECT_TRUE(m.tw.log().errors().empty());
}

TEST(MixingManager, ShowFinalGroupGrowsGroupOneForTwoSecondsThenLevelEndShowsTheButtons) {
    for (bool optional : {true, false}) {
        SCOPED_TRACE(optional ? "with AD and moreBtn" : "without AD and moreBtn");
        json scene = mixingScene(1);
        if (!optional) {
            // The objects stay in the scene but the step no longer refers to them. They must
            // therefore remain inactive, and the missing references must not log an error.
            fields(scene)["AD"] = nullptr;
            fields(scene)["moreBtn"] = nullptr;
        }
        Mixing m(scene);
        // One frame lets the step start before its ending operations are called.
        m.tw.frames(1);
        ObjectRef step = m.at("Step").ref();
        EXPECT_TRUE(engine::callMethod(step, "MixingManager", "ShowDoneBtn", {}));
        EXPECT_TRUE(m.at("Canvas/Done").activeSelf());

        EXPECT_TRUE(engine::callMethod(step, "MixingManager", "ShowFinalGroup", {}));
        EXPECT_FALSE(m.at("Canvas/Done").activeSelf());
        EXPECT_FALSE(m.at("Canvas/Groups/G0").activeSelf());
        EXPECT_FALSE(m.at("Canvas/Groups/G2").activeSelf());
        EXPECT_TRUE(m.at("Canvas/Groups/G1").activeSelf());
        EXPECT_EQ(m.scale(m.at("Canvas/Groups/G1")), 0.5f);
        m.tw.seconds(1);
        // Growth from 0.5 to 1 over two seconds gives 0.75 after one.
        EXPECT_NEAR(m.scale(m.at("Canvas/Groups/G1")), 0.75f, 0.01f);
        EXPECT_FALSE(m.at("Canvas/Next").activeSelf());
        m.tw.seconds(1 + kSlack);
        EXPECT_NEAR(m.scale(m.at("Canvas/Groups/G1")), 1, 1e-4);
        // The buttons follow from the end of the growth. No call to LevelEnd is made here.
        EXPECT_TRUE(m.at("Canvas/Next").activeSelf());
        EXPECT_EQ(m.at("Canvas/AD").activeSelf(), optional);
        EXPECT_EQ(m.at("Canvas/More").activeSelf(), optional);
        EXPECT_TRUE(m.tw.log().errors().empty());
    }
}

TEST(MixingManager, PlayRevealBurstsTheParticlesAtTheObject) {
    Mixing m(mixingScene(1));
    m.tw.frames(1);
    EXPECT_TRUE(engine::callMethod(m.at("Step").ref(), "MixingManager", "PlayReveal", m.at("Canvas/Bowl1").ref()));
    auto& particles = m.tw.comp<engine::ParticleSystem>("Canvas/Reveal");
    EXPECT_TRUE(particles.isPlaying());
    // The particle object starts at the canvas origin and Bowl1 at (300, -250), so matching
    // positions prove that PlayReveal moved it.
    EXPECT_NEAR(Vec3::distance(particles.transform().position(), m.at("Canvas/Bowl1").transform().position()), 0, 1e-5);
}

TEST(MixingManager, PointerDragThroughTheSceneWiring) {
    Mixing m(mixingScene(3));
    m.waitForInit();
    const Vec3 start1 = m.item(1).transform().position();

    m.tw.drag("Canvas/Table/1", "Canvas/Bowl");  // not asked for yet: deaf to the pointer
    // DropItems logs rejected drops as well, so the absence of this line shows that the pointer
    // never reached the step, not merely that the drop was refused.
    EXPECT_EQ(m.tw.log().count("0-1"), 0);

    m.tw.drag("Canvas/Table/0", "Canvas/Bowl");
    EXPECT_EQ(countLines(m.tw, "0-0"), 1);
    EXPECT_EQ(m.step().curCount, 1);
    EXPECT_FALSE(m.item(0).activeSelf());
    m.tw.seconds(kAnimTime + kSlack);
    // The turn passes to item 1 after the adding time, which is why the drag that failed above can
    // work from here on.
    EXPECT_TRUE(m.draggable(1));

    m.tw.dragTo("Canvas/Table/1", {1700, 100});
    // Both numbers are 1: the item asked for is now the one dropped, and the distance alone
    // rejects it.
    EXPECT_EQ(countLines(m.tw, "1-1"), 1);
    EXPECT_EQ(m.step().curCount, 1);
    EXPECT_EQ(m.item(1).transform().parentPtr(), &m.at("Canvas/Table"));
    EXPECT_EQ(m.item(1).transform().siblingIndex(), 1);
    EXPECT_NEAR(Vec3::distance(m.item(1).transform().position(), start1), 0, 1e-4);
    EXPECT_FALSE(m.hand().activeSelf());

    // A miss must leave the item draggable and still asked for, so the same gesture with a better
    // aim succeeds.
    m.tw.drag("Canvas/Table/1", "Canvas/Bowl");
    EXPECT_EQ(m.step().curCount, 2);
    EXPECT_TRUE(m.tw.log().errors().empty());
}

TEST(MixingManager, EveryOperationAndFieldIsReachableByName) {
    const engine::ClassInfo& info = MixingManager::staticClass();
    // Scene events and wiring find these methods by string. The spelling, including the mixed
    // capitals, has to match the registration exactly.
    for (const char* method :
         {"BeginDragItems", "onDragItems", "DropItems", "InitLevel", "ProceedOncustomEvent", "ShowDoneBtn",
          "ShowFinalGroup", "LevelEnd", "hideObjAndShowPanel", "DishCooked", "PlayReveal", "ShowNextItem",
          "checkLevelEnd", "DoRequiredAnim", "resetTool", "StartMixing"})
        EXPECT_TRUE(info.method(method)) << method;
    // Scene data fills fields by these names, and fields that hold running state, such as askID
    // and curCount, are registered alongside them.
    for (const char* field : {"groups",        "TableItems",
                              "BowlItems",     "BowlItemsAnim",
                              "DragItems",     "Arrow",
                              "TextArr",       "AD",
                              "nextBtn",       "doneBtn",
                              "moreBtn",       "MixPart",
                              "Bowl1",         "TempParent",
                              "ParentObj",     "Bowl",
                              "HandArrow",     "curObj",
                              "Panel",         "rewP",
                              "skipObjects",   "levelName",
                              "ItemSeperator", "curDragID",
                              "askID",         "endIndx",
                              "setCount",      "startIndx",
                              "MixingToolID",  "AnimTime",
                              "isOnStart",     "isWorking",
                              "isSkipped",     "isCustomMode",
                              "popSpeed",      "dist",
                              "OnComplete",    "OnNextFunStart",
                              "CustomEvent",   "curCount",
                              "TempIndex",     "Pos"})
        EXPECT_TRUE(info.field(field)) << field;
}

}  // namespace
