// The oven step: opening, the dish in and out with their own targets, the five-second bake, the
// request of each hint, and the oven acting only in its own order.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/steps/owen_fun.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/steps/step_scene.h"

namespace {

using engine::Vec3;
using steptest::inactive;
using steptest::json;
using steptest::ui;

constexpr float kSlack = 0.05f;

// The dish "Canvas/Table/0" stands on the table; the oven at the right holds its drop area
// "Canvas/Oven/Hit", both doors and the baked dish "Canvas/Oven/1" (hidden) with its cooked look;
// the loader's bar starts at a fifth of its length.
json ovenScene() {
    auto wired = [](json o) {
        o["components"].push_back(steptest::dragWiring("OwenFun", "OnBeginDrag", "OnDrag", "OnEndDrag"));
        return o;
    };
    json table = ui("Table", 0, 0, false);
    table["rect"]["sizeDelta"] = {1920, 1080};
    table["children"] = json::array({ui("Spoon", -700, -300), wired(ui("0", -400, -200))});
    json baked = inactive(wired(ui("1", 400, 0)));
    baked["children"] = json::array({inactive(ui("Cooked", 0, 0))});
    json oven = ui("Oven", 0, 0, false);
    oven["children"] =
        json::array({ui("Hit", 400, 0), inactive(ui("OpenDoor", 400, 0)), ui("CloseDoor", 400, 0), baked});
    json bar = ui("Bar", 0, 0);
    bar["transform"] = {{"scale", {0.2, 1, 1}}};
    json loader = inactive(ui("Loader", 0, 400, false));
    loader["children"] = json::array({bar});
    json hand = inactive(ui("Hand", 0, 0));
    hand["components"][0]["raycastTarget"] = false;

    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back({{"name", "Canvas"},
                       {"components", json::array({{{"type", "Canvas"}}})},
                       {"children", json::array({table, oven, loader, inactive(ui("Served", -400, -200)),
                                                 ui("Drag", 0, 0, false), hand})}});
    objects.push_back({{"name", "Step"},
                       {"components", json::array({{{"type", "OwenFun"},
                                                    {"HandAnim", "Canvas/Hand"},
                                                    {"ParentObj", "Canvas/Drag"},
                                                    {"OwenHit", "Canvas/Oven/Hit"},
                                                    {"OwenBowl", "Canvas/Oven/1"},
                                                    {"Loader", "Canvas/Loader"},
                                                    {"LoaderBar", "Canvas/Loader/Bar"},
                                                    {"OpenDoor", "Canvas/Oven/OpenDoor"},
                                                    {"CloseDoor", "Canvas/Oven/CloseDoor"},
                                                    {"OwenCookedObj", "Canvas/Oven/1/Cooked"},
                                                    {"Bowl1", "Canvas/Table/0"},
                                                    {"Finalcooked", "Canvas/Served"}}})}});
    return objects;
}

class Oven {
public:
    Oven() {
        steptest::registerGameClasses();
        tw.load(ovenScene().dump());
        steptest::giveClips(tw);
        completed = steptest::countRaises(step().OnComplete);
        tw.seconds(0.4f);  // the settings panel links to the audio player
    }
    OwenFun& step() { return tw.comp<OwenFun>("Step"); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    HintRecord& hint() { return tw.world().system<HintRecord>(); }
    bool draggable(const std::string& path) {
        auto* g = at(path).getComponent<engine::CanvasGroup>();
        return g && g->blocksRaycasts && g->interactable;
    }
    bool doorOpen() { return at("Canvas/Oven/OpenDoor").activeSelf() && !at("Canvas/Oven/CloseDoor").activeSelf(); }
    bool doorClosed() { return !at("Canvas/Oven/OpenDoor").activeSelf() && at("Canvas/Oven/CloseDoor").activeSelf(); }
    // Drops item `path` at `target`'s position + offset, calling the step as the wiring would.
    void dropAt(const std::string& path, const std::string& target, Vec3 offset) {
        engine::Object& item = at(path);
        const Vec3 to = at(target).transform().position() + offset;
        step().OnBeginDrag(item.ref());
        step().OnDrag();
        item.transform().setPosition(to);
        step().OnEndDrag();
    }
    void open() { step().OpenOwen(); }
    void bake() {
        open();
        dropAt("Canvas/Table/0", "Canvas/Oven/Hit", {});
        tw.seconds(5 + kSlack);
    }

    testkit::TestWorld tw;
    std::shared_ptr<int> completed;
};

TEST(OwenFun, OpenBakeForFiveSecondsAndServeWithThePointer) {
    Oven o;
    AudioManager& audio = o.tw.comp<AudioManager>("Audio");
    EXPECT_FALSE(o.at("Canvas/Hand").activeSelf());  // nothing asked before the oven is open

    const engine::Vec2 servingPlace = o.tw.screenOf("Canvas/Table/0");
    EXPECT_TRUE(engine::CanvasGroup::allowsInteraction(o.at("Canvas/Oven/CloseDoor")));
    o.open();
    EXPECT_TRUE(o.doorOpen());
    EXPECT_TRUE(o.draggable("Canvas/Table/0"));
    EXPECT_TRUE(o.hint().running());
    EXPECT_EQ(o.hint().item.get(), &o.at("Canvas/Table/0"));
    EXPECT_EQ(o.hint().target.get(), &o.at("Canvas/Oven/Hit"));

    o.tw.drag("Canvas/Table/0", "Canvas/Oven/Hit");
    EXPECT_FALSE(o.at("Canvas/Table/0").activeSelf());
    EXPECT_TRUE(o.at("Canvas/Oven/1").activeSelf());
    EXPECT_FALSE(o.draggable("Canvas/Oven/1"));
    EXPECT_TRUE(o.doorClosed());
    EXPECT_TRUE(o.at("Canvas/Loader").activeSelf());
    EXPECT_TRUE(audio.dropSrc->isPlaying());
    EXPECT_FALSE(o.hint().asking);  // nothing to drag while it bakes
    // nor anything to tap: the shut door takes no press (no pulse, no way on)
    EXPECT_FALSE(engine::CanvasGroup::allowsInteraction(o.at("Canvas/Oven/CloseDoor")));

    o.tw.seconds(2.5f);
    // The bar grows from the scene's 0.2 to 1 over five seconds; the cooked look over four.
    EXPECT_NEAR(o.at("Canvas/Loader/Bar").transform().localScale().x, 0.6f, 0.02f);
    EXPECT_NEAR(o.at("Canvas/Oven/1/Cooked").requireComponent<engine::Image>().renderAlpha(), 0.625f, 0.02f);
    EXPECT_TRUE(o.doorClosed());

    o.tw.seconds(2.5f + kSlack);
    EXPECT_FALSE(o.at("Canvas/Loader").activeSelf());
    EXPECT_TRUE(o.doorOpen());
    EXPECT_TRUE(o.draggable("Canvas/Oven/1"));
    // The hand slides from the oven to the dish's old place; what to drag is the baked dish.
    EXPECT_TRUE(o.hint().running());
    EXPECT_EQ(o.hint().from.get(), &o.at("Canvas/Oven/Hit"));
    EXPECT_EQ(o.hint().item.get(), &o.at("Canvas/Oven/1"));
    EXPECT_EQ(o.hint().target.get(), &o.at("Canvas/Table/0"));
    EXPECT_TRUE(o.hint().pending());

    o.tw.dragTo("Canvas/Oven/1", servingPlace);
    EXPECT_FALSE(o.at("Canvas/Oven/1").activeSelf());
    EXPECT_TRUE(o.at("Canvas/Table/0").activeSelf());
    EXPECT_TRUE(o.at("Canvas/Served").activeSelf());
    EXPECT_EQ(*o.completed, 1);
    EXPECT_FALSE(o.hint().asking);
    EXPECT_TRUE(o.tw.log().errors().empty());
}

TEST(OwenFun, EachDishIsAcceptedStrictlyWithinThreeOfItsOwnTargetInTheXYPlane) {
    struct Case {
        const char* name;
        bool dishOut;        // item 1 (after baking) instead of item 0
        const char* target;  // where it is dropped
        Vec3 offset;
        bool accepted;
    } cases[] = {
        {"in: exactly 3.0 from the oven", false, "Canvas/Oven/Hit", {3, 0, 0}, false},
        {"in: 2.99 from the oven", false, "Canvas/Oven/Hit", {0, -2.99f, 0}, true},
        {"in: on the oven, 5 away in depth", false, "Canvas/Oven/Hit", {0, 0, 5}, true},
        {"in: on its own place", false, "Canvas/Table/0", {}, false},
        {"out: on the oven", true, "Canvas/Oven/Hit", {}, false},
        {"out: exactly 3.0 from the serving place", true, "Canvas/Table/0", {0, 3, 0}, false},
        {"out: 2.99 from the serving place", true, "Canvas/Table/0", {-2.99f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Oven o;
        if (c.dishOut) o.bake();
        else o.open();
        const std::string item = c.dishOut ? "Canvas/Oven/1" : "Canvas/Table/0";
        engine::Object& dish = o.at(item);
        engine::Object* parent = dish.transform().parentPtr();
        const int index = dish.transform().siblingIndex();
        const Vec3 start = dish.transform().position();

        o.dropAt(item, c.target, c.offset);
        // Back where it was picked up, at once, accepted or not; the hand stays hidden.
        EXPECT_EQ(dish.transform().parentPtr(), parent);
        EXPECT_EQ(dish.transform().siblingIndex(), index);
        EXPECT_NEAR(Vec3::distance(dish.transform().position(), start), 0, 1e-5);
        EXPECT_EQ(dish.activeSelf(), !c.accepted);
        EXPECT_FALSE(o.at("Canvas/Hand").activeSelf());
        if (c.dishOut) {
            EXPECT_EQ(*o.completed, c.accepted ? 1 : 0);
            EXPECT_EQ(o.at("Canvas/Served").activeSelf(), c.accepted);
        } else {
            EXPECT_EQ(o.at("Canvas/Loader").activeSelf(), c.accepted);
            EXPECT_EQ(o.doorOpen(), !c.accepted);
        }
    }
}

TEST(OwenFun, TheOvenOpensOnlyWhileItWaitsToBeOpened) {
    // A tap on the oven in every later stage changes nothing: mid-bake the door stays shut and the
    // hidden dish is not asked for; after baking the request stays on the baked dish; once served
    // the hand stays away.
    struct Case {
        const char* name;
        OwenFun::Stage stage;
    } cases[] = {{"open", OwenFun::Stage::Open},
                 {"baking", OwenFun::Stage::Baking},
                 {"baked", OwenFun::Stage::Baked},
                 {"served", OwenFun::Stage::Served}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Oven o;
        o.open();
        if (c.stage != OwenFun::Stage::Open) o.dropAt("Canvas/Table/0", "Canvas/Oven/Hit", {});
        if (c.stage == OwenFun::Stage::Baked || c.stage == OwenFun::Stage::Served) o.tw.seconds(5 + kSlack);
        if (c.stage == OwenFun::Stage::Served) o.dropAt("Canvas/Oven/1", "Canvas/Table/0", {});
        ASSERT_EQ(o.step().stage(), c.stage);
        const bool open = o.doorOpen(), handShown = o.at("Canvas/Hand").activeSelf();
        const engine::Object* item = o.hint().item.get();
        const long hints = o.hint().count;
        const bool asking = o.hint().asking;

        o.open();
        EXPECT_EQ(o.step().stage(), c.stage);
        EXPECT_EQ(o.doorOpen(), open);
        EXPECT_EQ(o.at("Canvas/Hand").activeSelf(), handShown);
        EXPECT_EQ(o.hint().count, hints);
        EXPECT_EQ(o.hint().item.get(), item);
        EXPECT_EQ(o.hint().asking, asking);
        if (c.stage == OwenFun::Stage::Baking) {
            EXPECT_FALSE(o.draggable("Canvas/Table/0"));
            o.tw.seconds(5 + kSlack);  // the bake still ends as usual
            EXPECT_TRUE(o.doorOpen());
            EXPECT_EQ(o.hint().item.get(), &o.at("Canvas/Oven/1"));
        }
    }
}

TEST(OwenFun, TheBarsEndOpensTheOvenOnlyWhileItBakes) {
    for (bool afterBaking : {false, true}) {
        SCOPED_TRACE(afterBaking ? "after the bake" : "before the dish is in");
        Oven o;
        if (afterBaking) o.bake();
        const OwenFun::Stage stage = o.step().stage();
        const long hints = o.hint().count;
        EXPECT_TRUE(engine::callMethod(o.at("Step").ref(), "OwenFun", "CompleteCooked", {}));
        EXPECT_EQ(o.step().stage(), stage);
        EXPECT_EQ(o.hint().count, hints);
        EXPECT_EQ(o.doorClosed(), !afterBaking);
    }
}

TEST(OwenFun, EveryOperationAndFieldIsReachableByName) {
    const engine::ClassInfo& info = OwenFun::staticClass();
    for (const char* method : {"OpenOwen", "OnBeginDrag", "OnDrag", "OnEndDrag", "CompleteCooked"})
        EXPECT_TRUE(info.method(method)) << method;
    for (const char* field :
         {"HandAnim", "ParentObj", "OwenHit", "OwenBowl", "Loader", "LoaderBar", "OpenDoor", "CloseDoor",
          "OwenCookedObj", "Bowl1", "Finalcooked", "CurrObj", "TempParent", "CurrId", "TempIndex", "Pos", "OnComplete"})
        EXPECT_TRUE(info.field(field)) << field;
}

}  // namespace
