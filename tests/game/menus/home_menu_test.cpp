#include "game/menus/home_menu.h"

#include "engine/prefs/player_prefs.h"
#include "tests/game/menus/menus_fixture.h"

using engine::PlayerPrefs;
using menus_test::MenusWorld;

namespace {

// A recipe book of four pages (three spreads) whose flips go to the target's component.
std::string book(const std::string& name, const std::string& target = "Books", const std::string& cls = "MenuBook") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "BookView", "turnTime": 0.2,
        "pages": ["sprites/book/page_cover_dish0.svg", "sprites/book/page_dish0_1.svg",
                  "sprites/book/page_dish0_2.svg", "sprites/book/page_dish0_3.svg"],
        "onFlip": [{"target": ")" +
           target + R"(", "component": ")" + cls + R"(", "method": "onFlip", "dynamic": true}]}]})";
}

// The book scene: three books in dish order.
std::string bookScene() {
    return R"([{"template": "SettingsPanel"},
               {"name": "Books", "components": [{"type": "MenuBook", "Menu": ["Books/B0", "Books/B1", "Books/B2"]}],
                "children": [)" +
           book("B0") + "," + book("B1") + "," + book("B2") + "]}]";
}

int shownBook(MenusWorld& w) {
    int shown = -1;
    for (int i = 0; i < 3; ++i)
        if (w.any("B" + std::to_string(i))->activeSelf()) {
            EXPECT_EQ(shown, -1) << "two books shown";
            shown = i;
        }
    return shown;
}

}  // namespace

TEST(Menu, SelectingADishStoresItPlaysItsTrackAndOpensItsBookAtTheFirstPage) {
    MenusWorld w;
    w.addScene("BookMenu", bookScene());
    w.load(R"([{"template": "SettingsPanel"}, )" + MenusWorld::audioPlayer() +
               R"(, {"name": "Dishes", "components": [{"type": "MenuManager"}]}])",
           "Menu");
    w.seconds(0.4f);
    CommonManager::CurrPage = 2;  // another book was left open further on
    w.comp<MenuManager>("Dishes").SelectScene(2);
    EXPECT_TRUE(w.audio().btnClickSrc->isPlaying());
    EXPECT_EQ(w.audio().bgmSrc->clip->name, "clip/bgm2");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrMenu", -1), 2);
    w.frames(1);
    ASSERT_EQ(w.scenes().activeSceneName(), "BookMenu");
    EXPECT_EQ(shownBook(w), 2);
    EXPECT_EQ(w.comp<engine::BookView>("Books/B2").currentPage, 0);
    EXPECT_EQ(w.comp<MenuBook>("Books").bk.get(), &w.comp<engine::BookView>("Books/B2"));
}

TEST(Menu, TheBookSceneShowsTheStoredDishOrTheFirstBook) {
    struct Case {
        int stored;  // -100: nothing stored
        int shown;
        int warnings;
    } cases[] = {{-100, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 0, 1}, {-1, 0, 1}};
    for (auto c : cases) {
        MenusWorld w;
        if (c.stored != -100) PlayerPrefs::SetInt("CurrMenu", c.stored);
        CommonManager::CurrPage = 1;
        w.load(bookScene(), "BookMenu");
        EXPECT_EQ(shownBook(w), c.shown) << c.stored;
        EXPECT_EQ(w.comp<engine::BookView>("Books/B" + std::to_string(c.shown)).currentPage, 1);
        EXPECT_EQ(w.log().count("has no book"), c.warnings) << c.stored;
    }
}

TEST(Menu, AFlipRemembersThePageForTheRun) {
    MenusWorld w;
    CommonManager::CurrPage = 0;
    w.load(bookScene(), "BookMenu");
    w.frames(1);
    w.comp<engine::BookView>("Books/B0").NextPage();
    w.seconds(0.5f);
    EXPECT_EQ(CommonManager::CurrPage, 1);

    // Another book view kept at the same page by ShowGuide.
    w.load(R"([{"name": "Guide", "components": [{"type": "ShowGuide", "bk": "Guide/Book"}], "children": [)" +
               book("Book", "Guide", "ShowGuide") + "]}]",
           "Other");
    w.frames(1);
    EXPECT_EQ(w.comp<engine::BookView>("Guide/Book").currentPage, 1);
    w.comp<engine::BookView>("Guide/Book").NextPage();
    w.seconds(0.5f);
    EXPECT_EQ(CommonManager::CurrPage, 2);
}

TEST(Home, TheHomeScreenWritesItsLineWhereverItStandsInTheScene) {
    // Before the panel, no settings component exists yet; after it, this scene's is not linked:
    // either way the track request does nothing and nothing fails.
    const std::string home = R"({"name": "Start", "components": [{"type": "Home"}]})";
    for (bool homeFirst : {false, true}) {
        MenusWorld w;
        std::string panel = R"({"template": "SettingsPanel"}, )" + MenusWorld::audioPlayer();
        w.load("[" + (homeFirst ? home + ", " + panel : panel + ", " + home) + "]");
        EXPECT_EQ(w.log().count("------------------------------Home----------------------"), 1);
        EXPECT_TRUE(w.log().errors().empty()) << homeFirst;
        EXPECT_EQ(w.audio().bgmSrc->clip->name, "clip/long");
    }
}

TEST(Home, ComingBackHomeSwitchesToTheFrontEndTrackThroughTheEndedSceneLink) {
    // The home component stands before the panel, so its creation-time request goes through the
    // ended scene's settings link to the surviving audio player; a panel placed first is not
    // linked yet and the request does nothing.
    for (bool homeFirst : {true, false}) {
        MenusWorld w;
        std::string panel = R"({"template": "SettingsPanel"})";
        std::string home = R"({"name": "Start", "components": [{"type": "Home"}]})";
        w.load("[" + panel + ", " + MenusWorld::audioPlayer() + "]", "Dish");
        w.seconds(0.5f);  // linked
        w.audio().ChangeBGM(0);
        w.addScene("Home", "[" + (homeFirst ? home + ", " + panel : panel + ", " + home) + "]");
        w.scenes().loadScene("Home");
        w.frames(1);
        EXPECT_EQ(w.audio().bgmSrc->clip->name,
                  homeFirst ? "clip/bgm" + std::to_string(MenusWorld::homeTrack()) : "clip/bgm0")
            << homeFirst;
    }
}
