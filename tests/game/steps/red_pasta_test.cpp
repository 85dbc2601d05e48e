// The pasta boiling step: five seconds of cooking behind the loader bar, then the topping dragged
// onto the pasta; the topping waits for the pasta and the cooking runs once.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/steps/red_pasta.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/steps/step_scene.h"

namespace {

using engine::Vec3;
using steptest::inactive;
using steptest::json;
using steptest::ui;

constexpr float kSlack = 0.05f;

// The pot "Canvas/Pot" with its water and the cooked pasta (not yet shown); the sauce
// "Canvas/Shelf/Sauce" (which the scene leaves draggable) and its place on the pasta
// "Canvas/Pot/Topped"; the loader's bar starts at a tenth of its length.
json pastaScene() {
    json sauce = ui("Sauce", 600, -200);
    sauce["components"].push_back(steptest::dragWiring("RedPasta", "OnBeginDrag", "OnDrag", "OnEndDrag"));
    sauce["components"].push_back({{"type", "CanvasGroup"}});  // interactable, takes the pointer
    json shelf = ui("Shelf", 0, 0, false);
    shelf["rect"]["sizeDelta"] = {1920, 1080};
    shelf["children"] = json::array({ui("Salt", 800, -200), sauce});
    json pot = ui("Pot", -300, 0, false);
    pot["children"] = json::array({ui("Water", 0, 0), ui("Cooked", 0, 0), inactive(ui("Topped", 0, 0))});
    json bar = ui("Bar", 0, 0);
    bar["transform"] = {{"scale", {0.1, 1, 1}}};
    json loader = inactive(ui("Loader", 0, 400, false));
    loader["children"] = json::array({bar});
    json hand = inactive(ui("Hand", 0, 0));
    hand["components"][0]["raycastTarget"] = false;

    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    objects.push_back({{"name", "Canvas"},
                       {"components", json::array({{{"type", "Canvas"}}})},
                       {"children", json::array({pot, shelf, loader, inactive(ui("Next", 700, 300)),
                                                 ui("Drag", 0, 0, false), hand})}});
    objects.push_back({{"name", "Step"},
                       {"components", json::array({{{"type", "RedPasta"},
                                                    {"HandAnim", "Canvas/Hand"},
                                                    {"Loader", "Canvas/Loader"},
                                                    {"LoaderBar", "Canvas/Loader/Bar"},
                                                    {"CookedObj", "Canvas/Pot/Cooked"},
                                                    {"TopObj", "Canvas/Shelf/Sauce"},
                                                    {"TopObj1", "Canvas/Pot/Topped"},
                                                    {"WaterObj", "Canvas/Pot/Water"},
                                                    {"ParentObj", "Canvas/Drag"},
                                                    {"NextObj", "Canvas/Next"}}})}});
    return objects;
}

class Pasta {
public:
    Pasta() {
        steptest::registerGameClasses();
        tw.load(pastaScene().dump());
        tw.frames(1);
    }
    RedPasta& step() { return tw.comp<RedPasta>("Step"); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    HintRecord& hint() { return tw.world().system<HintRecord>(); }
    float alpha(const std::string& path) { return at(path).requireComponent<engine::Image>().renderAlpha(); }
    bool draggable() {
        auto* g = at("Canvas/Shelf/Sauce").getComponent<engine::CanvasGroup>();
        return g && g->blocksRaycasts && g->interactable;
    }
    bool topped() { return at("Canvas/Pot/Topped").activeSelf(); }
    // Drops the sauce at its place + offset, calling the step as the wiring would.
    void dropAt(Vec3 offset) {
        engine::Object& sauce = at("Canvas/Shelf/Sauce");
        step().OnBeginDrag(sauce.ref());
        step().OnDrag();
        sauce.transform().setPosition(at("Canvas/Pot/Topped").transform().position() + offset);
        step().OnEndDrag();
    }
    void cook() {
        step().CookFun();
        tw.seconds(5 + kSlack);
    }

    testkit::TestWorld tw;
};

TEST(RedPasta, CooksForFiveSecondsThenAsksForTheToppingAndTakesItWithThePointer) {
    Pasta p;
    EXPECT_FALSE(p.at("Canvas/Hand").activeSelf());
    p.step().CookFun();
    EXPECT_TRUE(p.at("Canvas/Loader").activeSelf());
    p.tw.seconds(2.5f);
    // The bar grows from the scene's 0.1 to 1 over five seconds; water and pasta cross-fade over four.
    EXPECT_NEAR(p.at("Canvas/Loader/Bar").transform().localScale().x, 0.55f, 0.02f);
    EXPECT_NEAR(p.alpha("Canvas/Pot/Water"), 0.375f, 0.02f);
    EXPECT_NEAR(p.alpha("Canvas/Pot/Cooked"), 0.625f, 0.02f);
    EXPECT_FALSE(p.draggable());
    EXPECT_FALSE(p.at("Canvas/Hand").activeSelf());

    p.tw.seconds(2.5f + kSlack);
    EXPECT_FALSE(p.at("Canvas/Loader").activeSelf());
    EXPECT_NEAR(p.alpha("Canvas/Pot/Water"), 0, 1e-4);
    EXPECT_TRUE(p.draggable());
    EXPECT_TRUE(p.hint().running());
    EXPECT_EQ(p.hint().item.get(), &p.at("Canvas/Shelf/Sauce"));
    EXPECT_EQ(p.hint().target.get(), &p.at("Canvas/Pot/Topped"));

    p.tw.dragTo("Canvas/Shelf/Sauce", p.tw.screenOf("Canvas/Pot"));
    EXPECT_TRUE(p.topped());
    EXPECT_FALSE(p.at("Canvas/Shelf/Sauce").activeSelf());
    EXPECT_TRUE(p.at("Canvas/Next").activeSelf());
    EXPECT_FALSE(p.hint().asking);
    EXPECT_TRUE(p.tw.log().errors().empty());
}

TEST(RedPasta, ToppingIsAcceptedStrictlyWithinTwoOfItsPlaceInTheXYPlane) {
    struct Case {
        const char* name;
        Vec3 offset;
        bool accepted;
    } cases[] = {
        {"exactly 2.0 away", {2, 0, 0}, false},
        {"1.99 away", {0, -1.99f, 0}, true},
        {"on its place, 5 away in depth", {0, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pasta p;
        p.cook();
        engine::Object& sauce = p.at("Canvas/Shelf/Sauce");
        const Vec3 start = sauce.transform().position();
        p.dropAt(c.offset);
        EXPECT_EQ(sauce.transform().parentPtr(), &p.at("Canvas/Shelf"));
        EXPECT_EQ(sauce.transform().siblingIndex(), 1);
        EXPECT_NEAR(Vec3::distance(sauce.transform().position(), start), 0, 1e-5);
        EXPECT_EQ(p.topped(), c.accepted);
        EXPECT_EQ(sauce.activeSelf(), !c.accepted);
        EXPECT_EQ(p.at("Canvas/Next").activeSelf(), c.accepted);
        EXPECT_FALSE(p.at("Canvas/Hand").activeSelf());  // no hint straight after a miss
    }
}

TEST(RedPasta, TheToppingWaitsForThePasta) {
    // The scene leaves the sauce draggable; before the bar is full it is deaf to the pointer and a
    // drop on its place is not taken.
    for (bool cooking : {false, true}) {
        SCOPED_TRACE(cooking ? "while cooking" : "before cooking");
        Pasta p;
        if (cooking) {
            p.step().CookFun();
            p.tw.seconds(1);
        }
        EXPECT_FALSE(p.draggable());
        p.dropAt({});
        EXPECT_FALSE(p.topped());
        EXPECT_TRUE(p.at("Canvas/Shelf/Sauce").activeSelf());
        EXPECT_FALSE(p.at("Canvas/Next").activeSelf());
        p.cook();
        p.dropAt({});
        EXPECT_TRUE(p.topped());
    }
}

TEST(RedPasta, CookingRunsOnce) {
    Pasta p;
    p.step().CookFun();
    p.tw.seconds(3);
    p.step().CookFun();  // a second tap does not start the bar and the fades again
    EXPECT_NEAR(p.alpha("Canvas/Pot/Water"), 0.25f, 0.02f);
    p.tw.seconds(2 + kSlack);
    EXPECT_FALSE(p.at("Canvas/Loader").activeSelf());
    EXPECT_TRUE(p.draggable());
    const long hints = p.hint().count;
    p.tw.seconds(4);
    EXPECT_EQ(p.hint().count, hints);  // the bar's end asked once
    EXPECT_NEAR(p.alpha("Canvas/Pot/Cooked"), 1, 1e-4);

    p.dropAt({});
    p.step().CookFun();  // nor after the topping is on
    p.step().OnComplete();
    EXPECT_FALSE(p.at("Canvas/Loader").activeSelf());
    EXPECT_FALSE(p.hint().asking);
    EXPECT_FALSE(p.at("Canvas/Hand").activeSelf());
}

TEST(RedPasta, EveryOperationAndFieldIsReachableByName) {
    const engine::ClassInfo& info = RedPasta::staticClass();
    for (const char* method : {"CookFun", "OnBeginDrag", "OnDrag", "OnEndDrag", "OnComplete"})
        EXPECT_TRUE(info.method(method)) << method;
    for (const char* field : {"HandAnim", "Loader", "LoaderBar", "CookedObj", "TopObj", "TopObj1", "WaterObj",
                              "ParentObj", "NextObj", "CurrObj", "TempParent", "CurrId", "TempIndex", "pos"})
        EXPECT_TRUE(info.field(field)) << field;
}

}  // namespace
