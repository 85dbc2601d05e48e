// The frying mix: groups shown and hidden, the drop test in the x-y plane, whole-second adding
// times, mixing items, the emptying picture, and the two endings (at once or on the loader).
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/steps/new_mixing_manager.h"
#include "tests/game/steps/step_scene.h"

namespace {

using engine::Vec3;
using steptest::countLines;
using steptest::json;
using steptest::ui;

// A pan scene with n items "Canvas/Table/<k>" wired to the step (adding time 1 s each), their
// contents "Canvas/Pan/C<k>", adding animations "Canvas/Anims/A<k>", labels "Canvas/Texts/T<k>",
// and the loader "Canvas/Loader" with its bar; every optional entry empty.
json fryScene(int n) {
    // The per-item arrays run in parallel: entry i of each describes item i, so every pass of the
    // loop below adds exactly one entry to each of them.
    json table = json::array(), contents = json::array(), anims = json::array(), texts = json::array();
    json step = {{"type", "NewMixingManager"}};
    for (const char* f : {"TableItems", "MainContent", "CurrAnim", "InVisCurrItems", "MixInc", "AnimContentInVis",
                          "TextArr", "AnimTime", "MixVal", "LoaderArr"})
        step[f] = json::array();
    for (int i = 0; i < n; ++i) {
        std::string k = std::to_string(i);
        // Items stand 200 units apart from x = -700, so item 0 is at -700, item 1 at -500 and item
        // 2 at -300.
        float x = -700.0f + 200.0f * i;
        json item = ui(k, x, 300);
        item["components"].push_back(steptest::dragWiring("NewMixingManager", "OnBeginDrag", "OnDrag", "OnEndDrag"));
        table.push_back(item);
        contents.push_back(ui("C" + k, 0, 0));
        anims.push_back(steptest::inactive(ui("A" + k, 0, 0, false)));
        texts.push_back(steptest::inactive(ui("T" + k, x, 420, false)));
        step["TableItems"].push_back("Canvas/Table/" + k);
        step["MainContent"].push_back("Canvas/Pan/C" + k);
        step["CurrAnim"].push_back("Canvas/Anims/A" + k);
        step["TextArr"].push_back("Canvas/Texts/T" + k);
        // An unused entry is stored as null rather than left out, which keeps later entries at the
        // index of their own item.
        for (const char* f : {"InVisCurrItems", "MixInc", "AnimContentInVis"}) step[f].push_back(nullptr);
        step["AnimTime"].push_back(1);
        step["MixVal"].push_back(0);
        step["LoaderArr"].push_back(0);
    }
    // Takes the children by value and moves them in, so a caller that still needs its array passes
    // a copy, as the calls below do.
    auto group = [](const char* name, json children, float y = 0) {
        json g = ui(name, 0, y, false);
        g["children"] = std::move(children);
        return g;
    };
    json hand = steptest::inactive(ui("Hand", 0, 0));
    // The hand is the last child of the canvas and may lie over an item; with raycastTarget off it
    // does not catch the press meant for the item beneath it.
    hand["components"][0]["raycastTarget"] = false;
    json loader = steptest::inactive(group("Loader", json::array({ui("Bar", 0, 0)}), 400));
    json extras = group("Extras", json::array({ui("Mixed", 0, 0), ui("Picture", 0, 0), ui("Gone", 0, 0)}));
    json canvasChildren =
        json::array({group("Table", table), group("Pan", contents, -250), group("Anims", anims), group("Texts", texts),
                     extras, loader, steptest::inactive(ui("LoaderPart", 0, 0, false)),
                     steptest::inactive(ui("Mixpart", 0, 0, false)), steptest::inactive(ui("Dish", 0, 0)),
                     steptest::inactive(ui("Next", 0, 0, false)), ui("Drag", 0, 0, false), hand});
    // Index 0 is the Table group, so it has to stay first in the list above or another group gets
    // this size.
    canvasChildren[0]["rect"]["sizeDelta"] = {1920, 1080};
    step.update({{"HandAnim", "Canvas/Hand"},
                 {"ParentObj", "Canvas/Drag"},
                 {"BowlHit", "Canvas/Pan"},
                 {"NextBtn", "Canvas/Next"},
                 {"Loader", "Canvas/Loader"},
                 {"LoaderBar", "Canvas/Loader/Bar"},
                 {"FinalOutPut", "Canvas/Dish"},
                 {"Mixpart", "Canvas/Mixpart"},
                 {"LoaderPart", "Canvas/LoaderPart"}});
    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back(
        {{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", canvasChildren}});
    // The step must remain the last object, because fields() finds it with scene.back().
    objects.push_back({{"name", "Step"}, {"components", json::array({step})}});
    return objects;
}

// Returns a reference into the scene, so tests can replace whole arrays of the step. This has to
// happen before a Fry is built, since its constructor loads a dumped copy of the scene and later
// edits would not reach it.
json& fields(json& scene) { return scene.back()["components"][0]; }

class Fry {
public:
    // The order matters: the classes are registered before the load that creates components by
    // type name, and the clips and the OnComplete counter need objects that exist only after it.
    explicit Fry(const json& scene) {
        steptest::registerGameClasses();
        tw.load(scene.dump());
        steptest::giveClips(tw);
        completed = steptest::countRaises(step().OnComplete);
    }
    NewMixingManager& step() { return tw.comp<NewMixingManager>("Step"); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    engine::Object& item(int i) { return *step().TableItems.at(i); }
    float alpha(const std::string& path) { return at(path).requireComponent<engine::Image>().renderAlpha(); }
    bool draggable(int i) { return engine::CanvasGroup::allowsInteraction(item(i)); }
    // The first item is asked for one second after the start; the extra 0.05 s carries the clock
    // safely past that moment.
    void waitForInit() { tw.seconds(1.05f); }
    // Calls the drag handlers directly instead of going through the pointer, so it does not check
    // that the item is draggable. The offset is in world units from BowlHit, the point the
    // distance is measured to.
    void dropAt(int i, Vec3 offset) {
        engine::Object& o = item(i);
        step().OnBeginDrag(o.ref());
        step().OnDrag();
        // The position is set after OnDrag, so nothing that handler does to the item can change
        // the place where it is dropped.
        o.transform().setPosition(step().BowlHit->transform().position() + offset);
        step().OnEndDrag();
    }
    // Long enough only for an item whose adding time is 1 s. An item with a longer time needs
    // dropAt and its own wait.
    void addAndWait(int i) {
        dropAt(i, {});
        tw.seconds(1.05f);
    }
    testkit::TestWorld tw;
    std::shared_ptr<int> completed;
};

TEST(NewMixingManager, StartHidesEverythingAndAsksForTheFirstItemAfterOneSecond) {
    json scene = fryScene(3);
    // Splits the three items into a group of two (items 0 and 1) and a group of one (item 2).
    fields(scene)["SeparateArr"] = {2, 1};
    Fry f(scene);
    f.tw.frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.item(i).activeSelf()) << i;
        EXPECT_FALSE(f.step().MainContent[i]->activeSelf()) << i;
    }
    // Checks just short of the second, then moves on by 0.15 s to about 1.05 s, so the delay is
    // pinned from both sides.
    f.tw.seconds(0.9f);
    EXPECT_FALSE(f.at("Canvas/Hand").activeSelf());
    f.tw.seconds(0.15f);
    EXPECT_TRUE(f.item(0).activeSelf());
    EXPECT_TRUE(f.item(1).activeSelf());
    EXPECT_FALSE(f.item(2).activeSelf());
    EXPECT_TRUE(f.draggable(0));
    // The whole group is visible, but only the item being asked for can be dragged.
    EXPECT_FALSE(f.draggable(1));
    EXPECT_TRUE(f.at("Canvas/Hand").activeSelf());
    EXPECT_TRUE(f.at("Canvas/Texts/T0").activeSelf());
}

TEST(NewMixingManager, DropIsAcceptedStrictlyWithinThreeOfThePanInTheXYPlane) {
    struct Case {
        const char* name;
        Vec3 offset;
        bool accepted;
    } cases[] = {
        {"exactly 3.0 away", {3, 0, 0}, false},
        {"2.99 away", {0, -2.99f, 0}, true},
        {"2.5 away (beyond the garlic step's 2.0)", {2.5f, 0, 0}, true},
        {"on the pan, 5 away in depth (depth does not count)", {0, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene, because an accepted drop advances curCount and would
        // change what the next case starts from.
        Fry f(fryScene(2));
        f.waitForInit();
        const Vec3 start = f.item(0).transform().position();
        f.dropAt(0, c.offset);
        // No time has passed since the drop, so these checks show that the item returns to its
        // parent and place immediately, even when it was accepted and is now hidden.
        EXPECT_EQ(f.item(0).transform().parentPtr(), &f.at("Canvas/Table"));
        EXPECT_NEAR(Vec3::distance(f.item(0).transform().position(), start), 0, 1e-5);
        EXPECT_EQ(f.item(0).activeSelf(), !c.accepted);
        EXPECT_EQ(f.step().curCount, c.accepted ? 1 : 0);
        // A rejected item keeps its label until it is accepted.
        EXPECT_EQ(f.at("Canvas/Texts/T0").activeSelf(), !c.accepted);
        EXPECT_EQ(steptest::playingLoop(f.tw), c.accepted ? "loop0" : "");
        EXPECT_FALSE(f.at("Canvas/Hand").activeSelf());
    }
}

TEST(NewMixingManager, GroupsAreShownAndHiddenAndEachItemAddsForItsWholeSeconds) {
    json scene = fryScene(3);
    fields(scene)["SeparateArr"] = {2, 1};
    fields(scene)["AnimTime"] = {1, 2, 1};
    Fry f(scene);
    f.waitForInit();
    f.addAndWait(0);
    EXPECT_TRUE(f.item(0).activeSelf());  // back in its place, no longer draggable
    EXPECT_FALSE(f.draggable(0));
    EXPECT_TRUE(f.draggable(1));

    f.dropAt(1, {});
    EXPECT_TRUE(f.at("Canvas/Anims/A1").activeSelf());
    f.tw.seconds(1);
    // One second into item 1's two-second adding time, its content has faded in halfway: 1 / 2 =
    // 0.5.
    EXPECT_NEAR(f.alpha("Canvas/Pan/C1"), 0.5f, 0.05f);
    EXPECT_EQ(steptest::playingLoop(f.tw), "loop0");
    // The line must be absent while item 1 is still being added and appear once when its time is
    // over.
    EXPECT_EQ(countLines(f.tw, "0 / 2"), 0);
    f.tw.seconds(1.05f);
    EXPECT_EQ(steptest::playingLoop(f.tw), "");
    EXPECT_FALSE(f.at("Canvas/Anims/A1").activeSelf());
    EXPECT_EQ(countLines(f.tw, "0 / 2"), 1);
    EXPECT_FALSE(f.item(0).activeSelf());
    EXPECT_FALSE(f.item(1).activeSelf());
    EXPECT_TRUE(f.item(2).activeSelf());
    EXPECT_TRUE(f.draggable(2));
    // The visible group is the half-open range from startIndx to endIndx: the first group took 2
    // items, so the second starts at 2 and ends before 2 + 1 = 3.
    EXPECT_EQ(f.step().startIndx, 2);
    EXPECT_EQ(f.step().endIndx, 3);
    EXPECT_EQ(*f.completed, 0);
}

TEST(NewMixingManager, MixingItemReplacesTheEarlierContentsAndThePictureEmptiesAsItFills) {
    json scene = fryScene(3);
    // Only item 2 mixes, so items 0 and 1 are added normally and leave their contents for it to
    // replace.
    fields(scene)["MixVal"] = {0, 0, 1};
    fields(scene)["MixInc"] = {nullptr, nullptr, "Canvas/Extras/Mixed"};
    fields(scene)["AnimContentInVis"] = {nullptr, nullptr, "Canvas/Extras/Picture"};
    fields(scene)["InVisCurrItems"] = {nullptr, nullptr, "Canvas/Extras/Gone"};
    fields(scene)["AnimTime"] = {1, 1, 2};
    Fry f(scene);
    f.waitForInit();
    f.addAndWait(0);
    f.addAndWait(1);
    f.dropAt(2, {});
    EXPECT_TRUE(f.at("Canvas/Mixpart").activeSelf());
    f.tw.seconds(1);
    EXPECT_EQ(steptest::playingLoop(f.tw), "loop1");
    EXPECT_NEAR(f.alpha("Canvas/Extras/Mixed"), 0.5f, 0.05f);
    // The picture's fill runs opposite to the new content's alpha: after 1 s of 2 both are near
    // 0.5, and together they make 1.
    const float fill = f.at("Canvas/Extras/Picture").requireComponent<engine::Image>().fillAmount();
    EXPECT_NEAR(fill, 1 - f.alpha("Canvas/Pan/C2"), 0.02f);
    EXPECT_NEAR(fill, 0.5f, 0.05f);
    // The earlier contents stay active during the mixing and are hidden only when its two seconds
    // are over.
    EXPECT_TRUE(f.step().MainContent[0]->activeSelf());
    f.tw.seconds(1.05f);
    EXPECT_FALSE(f.step().MainContent[0]->activeSelf());
    EXPECT_FALSE(f.step().MainContent[1]->activeSelf());
    EXPECT_TRUE(f.step().MainContent[2]->activeSelf());
    EXPECT_FALSE(f.at("Canvas/Mixpart").activeSelf());
    EXPECT_FALSE(f.at("Canvas/Extras/Gone").activeSelf());
    EXPECT_TRUE(f.tw.log().errors().empty());
}

TEST(NewMixingManager, TheLastAcceptedItemChoosesTheEndingAndTheLoaderRunsFiveSeconds) {
    // Both passes put a 1 on one item and a 0 on the other, so an ending taken from the first item
    // instead of the last would fail in each.
    for (int loaderOnLast : {1, 0}) {
        SCOPED_TRACE(loaderOnLast ? "ends on the loader" : "ends at once");
        json scene = fryScene(2);
        fields(scene)["LoaderArr"] = {1 - loaderOnLast, loaderOnLast};  // item 0's entry does not count
        Fry f(scene);
        f.waitForInit();
        f.addAndWait(0);
        f.addAndWait(1);
        EXPECT_FALSE(f.item(0).activeSelf());
        EXPECT_FALSE(f.item(1).activeSelf());
        if (!loaderOnLast) {
            EXPECT_EQ(*f.completed, 1);
            EXPECT_FALSE(f.at("Canvas/Loader").activeSelf());
            EXPECT_FALSE(f.at("Canvas/Next").activeSelf());  // the scene's OnComplete listeners go on
            // The remaining checks follow the loader, which this ending does not show.
            continue;
        }
        EXPECT_EQ(*f.completed, 0);
        EXPECT_TRUE(f.at("Canvas/Loader").activeSelf());
        EXPECT_TRUE(f.at("Canvas/LoaderPart").activeSelf());
        // addAndWait already ran 0.05 s past the last item, so the loader is at about 2.05 s: the
        // bar is at 2.05 / 5 = 0.41 and the dish, which fades over four seconds, at 2.05 / 4 =
        // 0.51.
        f.tw.seconds(2);  // about 2 s into the loader
        EXPECT_NEAR(f.at("Canvas/Loader/Bar").transform().localScale().x, 0.4f, 0.03f);
        EXPECT_NEAR(f.alpha("Canvas/Dish"), 0.5f, 0.03f);
        f.tw.seconds(2);
        EXPECT_NEAR(f.alpha("Canvas/Dish"), 1, 1e-4);  // shown a second before the bar is full
        // At about 4.05 s the bar is near 0.81, so the dish is complete while the loader still
        // runs and Next stays hidden.
        EXPECT_LT(f.at("Canvas/Loader/Bar").transform().localScale().x, 0.85f);
        EXPECT_FALSE(f.at("Canvas/Next").activeSelf());
        f.tw.seconds(1.05f);
        EXPECT_TRUE(f.at("Canvas/Next").activeSelf());
        EXPECT_FALSE(f.at("Canvas/Loader").activeSelf());
        EXPECT_FALSE(f.at("Canvas/LoaderPart").activeSelf());
        EXPECT_EQ(*f.completed, 1);
        // Waits well past the end to show that OnComplete is not raised a second time.
        f.tw.seconds(3);
        EXPECT_EQ(*f.completed, 1);
        EXPECT_TRUE(f.tw.log().errors().empty());
    }
}

// Unlike dropAt, these drags go through the pointer, so they also cover the drag wiring in the
// scene and the blocking of items that are not asked for.
TEST(NewMixingManager, PointerDragThroughTheSceneWiring) {
    Fry f(fryScene(2));
    f.waitForInit();
    f.tw.drag("Canvas/Table/1", "Canvas/Pan");  // not asked for: deaf to the pointer
    EXPECT_EQ(f.step().curCount, 0);
    f.tw.drag("Canvas/Table/0", "Canvas/Pan");
    EXPECT_EQ(f.step().curCount, 1);
    EXPECT_EQ(f.step().CurrId, 0);
    // Item 1 becomes draggable only when item 0's adding time has ended; without this wait the
    // next drag would be ignored.
    f.tw.seconds(1.05f);
    f.tw.drag("Canvas/Table/1", "Canvas/Pan");
    EXPECT_EQ(f.step().CurrId, 1);
    f.tw.seconds(1.05f);
    // Item 1's LoaderArr entry is 0, so the step completes as soon as its second is over, with no
    // loader to wait for.
    EXPECT_EQ(*f.completed, 1);
    EXPECT_TRUE(f.tw.log().errors().empty());
}

}  // namespace
