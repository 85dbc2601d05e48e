// The dress-up screens: paging of both panels, the drop test, stored choices and what a reset
// forgets, numbers from outside the lists, the variant's drop sound, done button and counter,
// and the hint that leads through the parts.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "game/dressup/dressup_manager.h"
#include "game/dressup/dressup_manager_quenby.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/dressup/dressup_scene.h"

namespace {

using dresstest::json;
using engine::PlayerPrefs;
using engine::Vec3;

class Dress {
public:
    explicit Dress(const std::string& cls = "DressupManager", int parts = 2, int itemButtons = 8,
                   const json& fields = json::object(), const std::function<void()>& beforeLoad = {}) {
        dresstest::registerClasses();
        if (beforeLoad) beforeLoad();
        tw.load(dresstest::dressScene(cls, parts, itemButtons, fields).dump());
        tw.frames(2);
    }
    DressupScreen& screen() { return *tw.obj("Step").getComponent<DressupScreen>(); }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    // The names of the shown children of a panel whose names start with `prefix`.
    std::vector<std::string> shownOn(const std::string& panel, const std::string& prefix) {
        std::vector<std::string> out;
        for (engine::Object* c : at(panel).transform().children())
            if (c->activeSelf() && c->name().rfind(prefix, 0) == 0) out.push_back(c->name());
        return out;
    }
    void choosePart(int p) { screen().Panel2ButtonClick(at("Canvas/Panel2/PartBtn-" + std::to_string(p)).ref()); }
    // Item button i of panel 3 (named after the item it shows).
    engine::Object& itemButton(int i) { return *screen().Panel3Btns[static_cast<size_t>(i)]; }
    // Drops item button i at `offset` from part p's slot.
    void dropAt(int i, int p, Vec3 offset) {
        engine::Object& b = itemButton(i);
        screen().BeginDragButton(b.ref());
        b.transform().setPosition(at("Canvas/Model/Slot" + std::to_string(p)).transform().position() + offset);
        screen().EndDragButton();
    }

    testkit::TestWorld tw;
};

// Walks a panel's pages forward with its next arrow and back with its previous arrow, checking
// on every page that exactly the arrows that lead somewhere are shown; returns what each page
// showed on the way forward, and checks the way back shows the same.
std::vector<std::vector<std::string>> walk(Dress& d, const std::string& panel, const std::string& prefix, int pages) {
    std::vector<std::vector<std::string>> seen;
    auto checkArrows = [&](int page) {
        SCOPED_TRACE(panel + " page " + std::to_string(page));
        EXPECT_EQ(d.shown(panel + "/Prev"), page > 0);
        EXPECT_EQ(d.shown(panel + "/Next"), page < pages - 1);
    };
    for (int page = 0; page < pages; ++page) {
        checkArrows(page);
        seen.push_back(d.shownOn(panel, prefix));
        if (page < pages - 1) d.tw.click(panel + "/Next");
    }
    for (int page = pages - 1; page > 0; --page) {
        d.tw.click(panel + "/Prev");
        checkArrows(page - 1);
        EXPECT_EQ(d.shownOn(panel, prefix), seen[static_cast<size_t>(page - 1)]);
    }
    return seen;
}

const std::vector<std::string> kBreakups = {"44", "53", "34", "8", "2222"};

TEST(DressupPaging, ItemPagesShowEveryItemOfThePartExactlyOnce) {
    for (const std::string& b : kBreakups) {
        SCOPED_TRACE(b);
        Dress d("DressupManager", 2, 8, {{"Panel3MultipleCount", true}, {"Panel3BreakupMultiple", {"44", b}}});
        d.choosePart(1);
        auto pages = walk(d, "Canvas/Panel3", "", static_cast<int>(b.size()));
        std::multiset<std::string> items;
        for (size_t k = 0; k < pages.size(); ++k) {
            // Page k holds as many items as its digit says (the arrows are not items).
            std::vector<std::string> page;
            for (auto& n : pages[k])
                if (n != "Prev" && n != "Next") page.push_back(n);
            EXPECT_EQ(static_cast<int>(page.size()), b[k] - '0');
            items.insert(page.begin(), page.end());
        }
        // Part 1 owns the items from 8 on (8 sprites per part); its pages show as many as the
        // digits add up to.
        int total = 0;
        for (char c : b) total += c - '0';
        std::multiset<std::string> expected;
        for (int i = 8; i < 8 + total; ++i) expected.insert(std::to_string(i));
        EXPECT_EQ(items, expected);
    }
}

TEST(DressupPaging, PartPagesShowEveryPartButtonExactlyOnce) {
    for (const std::string& b : kBreakups) {
        SCOPED_TRACE(b);
        Dress d("DressupManager", 8, 4, {{"Panel2Breakup", b}});
        auto pages = walk(d, "Canvas/Panel2", "PartBtn-", static_cast<int>(b.size()));
        std::multiset<std::string> parts;
        for (size_t k = 0; k < pages.size(); ++k) {
            EXPECT_EQ(static_cast<int>(pages[k].size()), b[k] - '0');
            parts.insert(pages[k].begin(), pages[k].end());
        }
        int total = 0;
        for (char c : b) total += c - '0';
        std::multiset<std::string> expected;
        for (int i = 0; i < total; ++i) expected.insert("PartBtn-" + std::to_string(i));
        EXPECT_EQ(parts, expected);
    }
}

TEST(DressupPaging, ASinglePageShowsNoArrows) {
    Dress d("DressupManager", 2, 8, {{"Panel3BreakupSingle", "8"}});
    d.choosePart(0);
    EXPECT_FALSE(d.shown("Canvas/Panel2/Prev"));
    EXPECT_FALSE(d.shown("Canvas/Panel2/Next"));
    EXPECT_FALSE(d.shown("Canvas/Panel3/Prev"));
    EXPECT_FALSE(d.shown("Canvas/Panel3/Next"));
}

TEST(DressupDrop, OnlyADropCloserThanHitValueToTheChosenPartsSlotDressesIt) {
    struct Case {
        const char* name;
        int slot;      // the slot the button is dropped at
        Vec3 offset;   // from that slot, world units
        bool dressed;  // part 1 shows the item
    };
    const Case cases[] = {
        {"right on the slot", 1, {0, 0, 0}, true},
        {"1.99 away", 1, {1.99f, 0, 0}, true},
        {"2.0 away", 1, {2.0f, 0, 0}, false},
        {"on another part's slot", 0, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dress d("DressupManager", 2, 8, {{"SaveSpriteMode", true}});
        d.choosePart(1);
        Vec3 home = d.itemButton(2).transform().position();
        std::string item = dresstest::spriteOf(d.itemButton(2));  // item 10
        d.dropAt(2, c.slot, c.offset);
        EXPECT_EQ(dresstest::spriteOf(d.at("Canvas/Model/Slot1")) == item, c.dressed);
        EXPECT_EQ(PlayerPrefs::GetInt("Dress1DRESSUP", -1), c.dressed ? 10 : -1);
        EXPECT_EQ(steptest::countLines(d.tw, "CurPartID--------------------------:1"), 1);
        d.tw.seconds(0.4f);  // the button glides back
        EXPECT_NEAR(Vec3::distance(d.itemButton(2).transform().position(), home), 0, 1e-3);
    }
}

// A button grabbed again while it still glides back keeps the home it had: on both screens and
// every page, it ends where it stood before the first drag.
TEST(DressupDrop, AButtonGrabbedAgainWhileItGlidesBackKeepsItsHome) {
    for (const char* cls : {"DressupManager", "DressupManagerQuenby"}) {
        Dress d(cls, 2, 8);
        d.choosePart(1);
        for (int page = 0; page < 2; ++page) {
            if (page > 0) d.tw.click("Canvas/Panel3/Next");
            for (int i = 0; i < 8; ++i) {
                if (!d.itemButton(i).activeInHierarchy()) continue;
                SCOPED_TRACE(std::string(cls) + " page " + std::to_string(page) + " button " + std::to_string(i));
                const Vec3 home = d.itemButton(i).transform().position();
                d.dropAt(i, 0, {5, 0, 0});
                d.tw.seconds(0.1f);  // a third of the way back
                d.dropAt(i, 0, {5, 3, 0});
                d.tw.seconds(0.1f);
                d.dropAt(i, 0, {-5, 0, 0});
                d.tw.seconds(0.4f);
                EXPECT_NEAR(Vec3::distance(d.itemButton(i).transform().position(), home), 0, 1e-3);
            }
        }
    }
}

TEST(DressupStore, StoredChoicesComeBackOnlyInSaveSpriteModeAndStaleOnesAreLeftAlone) {
    struct Case {
        const char* name;
        bool save;
        int stored;     // Dress0DRESSUP before the screen starts (-1: none)
        bool restored;  // slot 0 shows item `stored`
        int warnings;
    };
    const Case cases[] = {
        {"stored item comes back", true, 5, true, 0},
        {"without SaveSpriteMode nothing is restored", false, 5, false, 0},
        {"never chosen", true, -1, false, 0},
        {"item from an older save beyond the sprites", true, 99, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dress d("DressupManager", 2, 8, {{"SaveSpriteMode", c.save}}, [&] {
            if (c.stored >= 0) PlayerPrefs::SetInt("Dress0DRESSUP", c.stored);
        });
        std::string item5 = dresstest::sprites(1, 5)[0].get<std::string>();
        EXPECT_EQ(dresstest::spriteOf(d.at("Canvas/Model/Slot0")) == item5, c.restored);
        EXPECT_EQ(static_cast<int>(d.tw.log().warnings().size()), c.warnings);
    }
}

TEST(DressupStore, ResetAllForgetsOnlyThisScreensChoices) {
    Dress d("DressupManager", 2, 8, {{"ResetAll", true}, {"SaveSpriteMode", true}}, [] {
        PlayerPrefs::SetFloat("BGMVolume", 0);
        PlayerPrefs::SetFloat("SoundVolume", 0);
        PlayerPrefs::SetInt("CurrMenu", 3);
        PlayerPrefs::SetInt("GUIDESHOW", 1);
        PlayerPrefs::SetInt("Dress0DRESSUP", 4);
        PlayerPrefs::SetInt("Dress1DRESSUP", 9);
        PlayerPrefs::SetInt("Helper0DRESSUP", 2);
    });
    EXPECT_FALSE(PlayerPrefs::HasKey("Dress0DRESSUP"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Dress1DRESSUP"));
    EXPECT_EQ(PlayerPrefs::GetFloat("BGMVolume", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("SoundVolume", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrMenu"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("GUIDESHOW"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Helper0DRESSUP"), 2);  // another screen's choice
}

TEST(DressupLimits, NumbersBeyondTheListsWarnOnceAndLeaveThePageAsItIs) {
    // A page asking for more buttons than exist shows those that exist.
    {
        Dress d("DressupManager", 2, 4, {{"Panel3BreakupSingle", "62"}});
        d.choosePart(0);
        EXPECT_EQ(d.shownOn("Canvas/Panel3", "B").size(), 0u);  // renamed to their items
        EXPECT_EQ(d.shownOn("Canvas/Panel3", "").size(), 5u);   // four items and the next arrow
        EXPECT_EQ(d.tw.log().warnings().size(), 1u);
    }
    // Items beyond the sprite list keep their buttons hidden.
    {
        Dress d("DressupManager", 2, 8, {{"ModelPartsSpr", dresstest::sprites(10)}});
        d.choosePart(1);
        EXPECT_EQ(d.shownOn("Canvas/Panel3", "").size(), 3u);  // items 8, 9 and the next arrow
        EXPECT_EQ(d.tw.log().warnings().size(), 2u);           // items 10, 11
    }
    // A button name that names no part changes nothing.
    {
        Dress d;
        d.choosePart(0);
        d.at("Canvas/Panel2/PartBtn-1").setName("PartBtn-7");
        d.screen().Panel2ButtonClick(d.at("Canvas/Panel2/PartBtn-7").ref());
        EXPECT_EQ(d.screen().CurPartID, 0);
        EXPECT_EQ(d.tw.log().warnings().size(), 1u);
    }
}

TEST(DressupQuenby, FirstHitShowsTheDoneButtonAndPlaysTheDropSoundAtTheStoredVolume) {
    struct Case {
        const char* name;
        float soundVolume;  // stored by the settings panel's sound button
    };
    for (const Case c : {Case{"sound on", 1}, Case{"sound off", 0}}) {
        SCOPED_TRACE(c.name);
        json fields = {{"DropSnd", "Canvas/Drop"}, {"DoneBtn", "Canvas/Done"}, {"SaveSpriteMode", true}};
        dresstest::registerClasses();
        testkit::TestWorld tw;
        PlayerPrefs::SetFloat("SoundVolume", c.soundVolume);
        json scene = dresstest::dressScene("DressupManagerQuenby", 2, 8, fields);
        json& canvas = scene[scene.size() - 2];
        canvas["children"].push_back({{"name", "Drop"}, {"components", json::array({{{"type", "AudioSource"}}})}});
        canvas["children"].push_back(steptest::inactive(steptest::ui("Done", 800, -400)));
        tw.load(scene.dump());
        auto clip = std::make_shared<engine::AudioClip>(
            "drop", engine::media::Pcm{44100, 1, std::vector<int16_t>(44100, 1000)});
        auto& drop = steptest::objectAt(tw, "Canvas/Drop").requireComponent<engine::AudioSource>();
        drop.clip = clip;
        tw.frames(2);
        auto& screen = tw.comp<DressupManagerQuenby>("Step");
        screen.Panel2ButtonClick(steptest::objectAt(tw, "Canvas/Panel2/PartBtn-0").ref());
        auto dropAt = [&](Vec3 offset) {
            engine::Object& b = *screen.Panel3Btns[0];
            screen.BeginDragButton(b.ref());
            b.transform().setPosition(steptest::objectAt(tw, "Canvas/Model/Slot0").transform().position() + offset);
            screen.EndDragButton();
        };
        dropAt({3, 0, 0});  // a miss: nothing
        EXPECT_FALSE(drop.isPlaying());
        EXPECT_FALSE(steptest::objectAt(tw, "Canvas/Done").activeSelf());
        dropAt({0, 0, 0});
        EXPECT_TRUE(drop.isPlaying());
        EXPECT_EQ(drop.mute, c.soundVolume == 0);
        EXPECT_TRUE(steptest::objectAt(tw, "Canvas/Done").activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("Dress0DRESSUP", -1), 0);  // the same keys as the room
        tw.seconds(0.4f);
        dropAt({3, 0, 0});
        EXPECT_TRUE(steptest::objectAt(tw, "Canvas/Done").activeSelf());  // stays shown
        EXPECT_TRUE(tw.log().infos().empty());
        screen.IncreaseShopCount();
        screen.IncreaseShopCount();
        EXPECT_EQ(PlayerPrefs::GetInt("ShopCount"), 2);
        // A count at the top of the range (a damaged or edited file) stays there.
        PlayerPrefs::SetInt("ShopCount", std::numeric_limits<int>::max());
        screen.IncreaseShopCount();
        EXPECT_EQ(PlayerPrefs::GetInt("ShopCount"), std::numeric_limits<int>::max());
    }
}

TEST(DressupHint, LeadsThroughEveryPartThenToTheWayOn) {
    Dress d("DressupManager", 5, 4,
            {{"Panel2Breakup", "32"},
             {"Panel3CountSingle", 4},
             {"Panel3BreakupSingle", "4"},
             {"FinishBtn", "Canvas/Panel2/Prev"}});
    auto& hint = d.tw.world().system<HintRecord>();
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        std::string partBtn = "Canvas/Panel2/PartBtn-" + std::to_string(p);
        if (p == 3) {  // on the second page: the hand taps the next arrow first
            ASSERT_TRUE(hint.asking);
            EXPECT_EQ(hint.item.get(), &d.at("Canvas/Panel2/Next"));
            d.tw.click("Canvas/Panel2/Next");
        }
        ASSERT_TRUE(hint.asking);
        EXPECT_EQ(hint.item.get(), &d.at(partBtn));
        EXPECT_EQ(hint.target.get(), &d.at(partBtn));
        d.tw.click(partBtn);
        EXPECT_EQ(hint.item.get(), &d.itemButton(0));
        EXPECT_EQ(hint.target.get(), &d.at("Canvas/Model/Slot" + std::to_string(p)));
        d.tw.drag(d.itemButton(0).path(), "Canvas/Model/Slot" + std::to_string(p));
        d.tw.seconds(0.5f);
    }
    // Then the way on (here the part panel's previous arrow, shown on its second page).
    ASSERT_TRUE(hint.asking);
    EXPECT_EQ(hint.item.get(), &d.at("Canvas/Panel2/Prev"));
}

}  // namespace
