// The dish decoration: the panel of a category, the drop test in x and y, the burst and the
// sound, the done button once every category is placed, numbers beyond the lists, the hint.
#include "game/dressup/decore.h"

#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/dressup/dressup_scene.h"

namespace {

using dresstest::json;
using dresstest::ui;
using engine::Vec3;

// Three categories: buttons "Canvas/C0".."C2", the panel "Canvas/Panel" with slots P0..P3, the
// dish "Canvas/Dish" with its slots S0..S2, the done button, the burst and the hand.
json decorScene() {
    json dish = ui("Dish", -300, 0);
    json panel = steptest::inactive(ui("Panel", 0, 0, false));
    json objects = steptest::soundObjects();
    objects.push_back(steptest::camera());
    json children = json::array({dish});
    json slots = json::array(), items = json::array(), buttons = json::array();
    for (int c = 0; c < 3; ++c) {
        // The array holds a copy of dish, so the slots go into children[0]; adding them to dish
        // itself would not reach the scene.
        children[0]["children"].push_back(steptest::inactive(ui("S" + std::to_string(c), -300, 0)));
        slots.push_back("Canvas/Dish/S" + std::to_string(c));
        children.push_back(
            dresstest::button("C" + std::to_string(c), -800, 300 - 250.0f * c, "Decore", "Panel2BtnClick", c));
        buttons.push_back("Canvas/C" + std::to_string(c));
    }
    for (int i = 0; i < 4; ++i) {
        json p = ui("P" + std::to_string(i), 700, 350 - 230.0f * i);
        p["components"].push_back(steptest::dragWiring("Decore", "OnBeginDrag", "OnDrag", "OnEndDrag"));
        panel["children"].push_back(p);
        items.push_back("Canvas/Panel/P" + std::to_string(i));
    }
    children.push_back(panel);
    children.push_back(steptest::inactive(ui("Done", 0, -400)));
    children.push_back({{"name", "Burst"}, {"components", json::array({{{"type", "ParticleSystem"}}})}});
    json hand = steptest::inactive(ui("Hand", 0, 0));
    // The hand can lie over the very button or item it points at, so it must not catch the pointer
    // meant for that.
    hand["components"][0]["raycastTarget"] = false;
    children.push_back(hand);
    objects.push_back(
        {{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", children}});
    // Twelve sprites are three categories of four. MainSpr starts at sprite 8, so item n is sprite
    // n in the panel and n + 8 on the dish, and a mix-up of the two lists shows in the tests.
    objects.push_back({{"name", "Step"},
                       {"components", json::array({{{"type", "Decore"},
                                                    {"FinalObj", "Canvas/Dish"},
                                                    {"DoneBtn", "Canvas/Done"},
                                                    {"Panel2", "Canvas/Panel"},
                                                    {"Part", "Canvas/Burst"},
                                                    {"panel2content", items},
                                                    {"MaincontentArr", slots},
                                                    {"panel2Spr", dresstest::sprites(12)},
                                                    {"MainSpr", dresstest::sprites(12, 8)},
                                                    {"CheckArr", {0, 0, 0}},
                                                    {"CategoryBtns", buttons},
                                                    {"HandAnim", "Canvas/Hand"}}})}});
    return objects;
}

class Decor {
public:
    // The classes must be registered before the scene that names them is loaded, and the clips can
    // be given only once it is.
    Decor() {
        dresstest::registerClasses();
        tw.load(decorScene().dump());
        steptest::giveClips(tw);
        tw.seconds(0.4f);  // the settings panel links to the audio player
    }
    Decore& step() { return tw.comp<Decore>("Step"); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    // Goes through the step's list because a category click renames the slots: slot 0 becomes "0",
    // "4" or "8", and its path changes with it.
    engine::Object& slot(int i) { return *step().panel2content[static_cast<size_t>(i)]; }
    // Drops panel slot i at `offset` from the dish.
    void dropAt(int i, Vec3 offset) {
        // The drag handlers are called directly, so the drop lands at an exact offset. OnEndDrag
        // takes no argument: it acts on the slot given to OnBeginDrag.
        step().OnBeginDrag(slot(i).ref());
        slot(i).transform().setPosition(at("Canvas/Dish").transform().position() + offset);
        step().OnEndDrag();
    }
    bool dropSounds() { return tw.comp<AudioManager>("Audio").dropSrc->isPlaying(); }

    testkit::TestWorld tw;
};

TEST(Decore, ACategoryFillsThePanelWithItsFourItemsAndADropDecoratesItsSlot) {
    Decor d;
    d.tw.click("Canvas/C2");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.slot(i).name(), std::to_string(8 + i));
        EXPECT_EQ(dresstest::spriteOf(d.slot(i)), dresstest::sprites(1, 8 + i)[0]);
    }
    d.dropAt(1, {0, 0, 0});  // item 9
    engine::Object& s2 = d.at("Canvas/Dish/S2");
    EXPECT_TRUE(s2.activeSelf());
    EXPECT_EQ(dresstest::spriteOf(s2), dresstest::sprites(1, 8 + 9)[0]);  // MainSpr[9]
    auto& burst = d.at("Canvas/Burst").requireComponent<engine::ParticleSystem>();
    // Both counts are read with no time passing in between, so the first burst's particles are
    // still there when the second 150 join them.
    EXPECT_EQ(burst.particleCount(), 150);
    d.dropAt(1, {0, 0, 0});
    EXPECT_EQ(burst.particleCount(), 300);  // each drop adds a burst
}

// The limit is strict: 1.99 is accepted and 2.0 is not, while a depth of 50 plays no part.
TEST(Decore, OnlyADropCloserThanTwoInXAndYCountsAndTheSlotSnapsBack) {
    struct Case {
        const char* name;
        Vec3 offset;
        bool accepted;
    };
    const Case cases[] = {
        {"on the dish at another depth", {0, 0, 50}, true},
        {"1.99 away", {1.99f, 0, 0}, true},
        {"2.0 away", {0, 2.0f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decor d;
        d.tw.click("Canvas/C0");
        // The item returns here after an accepted drop too: the dish shows its own slot object,
        // and the panel's item stays free for another drag.
        Vec3 home = d.slot(2).transform().position();
        d.dropAt(2, c.offset);
        EXPECT_EQ(d.at("Canvas/Dish/S0").activeSelf(), c.accepted);
        EXPECT_EQ(d.step().CheckArr[0], c.accepted ? 1 : 0);
        EXPECT_EQ(d.dropSounds(), c.accepted);
        EXPECT_NEAR(Vec3::distance(d.slot(2).transform().position(), home), 0, 1e-4);
    }
}

// What counts is each category being filled, not the number of drops: three drops over C0 and C1
// leave the button hidden, and the first in C2 shows it.
TEST(Decore, TheDoneButtonWaitsForEveryCategory) {
    Decor d;
    d.tw.click("Canvas/C0");
    d.dropAt(0, {});
    d.dropAt(3, {});  // the same category again replaces its item
    d.tw.click("Canvas/C1");
    d.dropAt(0, {});
    EXPECT_FALSE(d.at("Canvas/Done").activeSelf());
    d.tw.click("Canvas/C2");
    d.dropAt(0, {});
    EXPECT_TRUE(d.at("Canvas/Done").activeSelf());
}

TEST(Decore, NumbersBeyondTheSpriteListsWarnAndChangeNothing) {
    Decor d;
    d.tw.click("Canvas/C1");
    // Category 3 would need items 12 to 15, but the lists end at 11. The refused click leaves
    // category 1 in place, whose first item is 1 * 4 + 0 = 4.
    d.step().Panel2BtnClick(3);  // a fourth category that has no sprites
    EXPECT_EQ(d.step().currBtn, 1);
    EXPECT_EQ(d.slot(0).name(), "4");
    // The drop takes the item's number from the slot's name, so renaming the slot is enough to ask
    // for a sprite that does not exist.
    d.slot(0).setName("40");  // an item number beyond MainSpr
    d.dropAt(0, {});
    EXPECT_FALSE(d.at("Canvas/Dish/S1").activeSelf());
    EXPECT_EQ(d.tw.log().warnings().size(), 2u);
}

// A tap is asked for with the same object as item and target, a drag with two different ones.
TEST(Decore, TheHintTapsTheNextCategoryThenDragsItsFirstItemOntoTheDishThenTapsDone) {
    Decor d;
    auto& hint = d.tw.world().system<HintRecord>();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        std::string button = "Canvas/C" + std::to_string(c);
        ASSERT_TRUE(hint.asking);
        EXPECT_EQ(hint.item.get(), &d.at(button));
        EXPECT_EQ(hint.target.get(), &d.at(button));
        d.tw.click(button);
        EXPECT_EQ(hint.item.get(), &d.slot(0));
        EXPECT_EQ(hint.target.get(), &d.at("Canvas/Dish"));
        // The path is read after the click, when the slot already has its new name, such as
        // Canvas/Panel/4 for category 1.
        d.tw.drag(d.slot(0).path(), "Canvas/Dish");
    }
    // Then the done button, until it is pressed.
    ASSERT_TRUE(hint.asking);
    EXPECT_EQ(hint.item.get(), &d.at("Canvas/Done"));
    // Called by hand because this scene's Done object has no click wired to it.
    d.step().EndHint();
    EXPECT_FALSE(hint.asking);
    EXPECT_FALSE(d.at("Canvas/Hand").activeSelf());
}

}  // namespace
