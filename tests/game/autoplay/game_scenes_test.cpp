// The game's own scenes (assets/scenes): each one loads and runs cleanly, every recipe book turns
// and cooks, and the autoplay plays every dish from the home screen back to the menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menus/audio_manager.h"

#include "engine/core/scene_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/book_view.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/autoplay.h"
#include "game/menus/home_menu.h"
#include "game/register_game.h"
#include "game/toolkit/custom_button.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "tests/game/game_world.h"
#include "tests/testkit/testkit.h"

namespace {

using autoplay::Autoplay;

using gametest::GameWorld;

TEST(GameScenes, EachLoadsAndRunsWithoutAWarningAndItsDraggablesAreFingerSized) {
    GameWorld w;
    const std::vector<std::string> build = w.scenes().buildList();
    ASSERT_EQ(build, (std::vector<std::string>{"Splash",
                                               "Home",
                                               "Menu",
                                               "BookMenu",
                                               "NoodlesStep1",
                                               "NoodlesStep2",
                                               "NoodlesStep3",
                                               "NoodlesStep4",
                                               "NoodlesDecor",
                                               "GarlicStep1",
                                               "GarlicFriedRiceStep2",
                                               "GarlicFriedRiceStep3",
                                               "GarlicRiceDecor",
                                               "ChakalaMix1",
                                               "ChakalaMix2",
                                               "ChakalaFry",
                                               "ChickenDecor",
                                               "FishMix",
                                               "FishFry",
                                               "FishDecor",
                                               "ItalienPastaStep1",
                                               "ItalienPastaStep2",
                                               "ItalienPastaStep3",
                                               "PastaDecor",
                                               "DressUp",
                                               "HelperDressUp",
                                               "StickerBook"}));
    for (const std::string& name : build) {
        SCOPED_TRACE(name);
        w.log().clear();
        ASSERT_TRUE(w.scenes().loadSceneNow(name));
        w.seconds(3);
        EXPECT_EQ(w.scenes().activeSceneName(), name == "Splash" ? "Home" : name) << "the splash moves on by itself";
        EXPECT_TRUE(w.log().warnings().empty()) << w.log().warnings().front();
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();

        // Items pop in from nothing, so the layout size counts, not the current scale.
        for (auto* trigger : w.world().findAll<engine::EventTrigger>(true)) {
            if (trigger->beginDrag.listeners.empty()) continue;
            auto* rect = trigger->object().getComponent<engine::RectTransform>();
            ASSERT_TRUE(rect) << trigger->object().path();
            engine::Vec2 size = rect->size();
            EXPECT_GE(std::max(size.x, size.y), 160) << trigger->object().path() << " is too small for a finger";
        }
    }
}

TEST(GameScenes, EveryRecipeBookTurnsWithItsButtonsClickAndFlipAndCooks) {
    for (int dish = 0; dish < 5; ++dish) {
        SCOPED_TRACE("dish " + std::to_string(dish));
        GameWorld w;
        engine::PlayerPrefs::SetInt("CurrMenu", dish);
        CommonManager::CurrPage = 0;
        ASSERT_TRUE(w.scenes().loadSceneNow("BookMenu"));
        w.seconds(0.5f);
        std::string book = "Canvas/Books/Book" + std::to_string(dish);
        auto& view = w.comp<engine::BookView>(book);
        EXPECT_EQ(view.pages.size(), dish == 0 ? 5u : 3u);
        EXPECT_TRUE(w.obj(book).transform().find("Guide")->activeSelf()) << "the first book of an installation";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("GUIDESHOW"), 1);

        w.click(book + "/Next");
        EXPECT_TRUE(w.world().findFirst<AudioManager>()->btnClickSrc->isPlaying());
        w.seconds(1);
        EXPECT_EQ(view.currentPage, 1);
        EXPECT_EQ(CommonManager::CurrPage, 1) << "the flip reaches the scene's MenuBook";

        engine::ObjectRef cook = w.obj(book).transform().find("Cook");
        EXPECT_TRUE(cook->activeSelf());  // every dish has its scenes
        // The scene switch and its click.
        EXPECT_EQ(cook->getComponent<CustomButton>()->OnClick.persistentCount(), 2);
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
}

TEST(GameScenes, AutoplayCooksTheChosenDishFromHomeBackToTheMenu) {
    struct Case {
        int dish;
        Autoplay::State end;
        std::string message;  // the start of the final message
        std::vector<std::string> scenes;
    };
    const std::vector<Case> cases = {
        {0,
         Autoplay::State::Finished,
         "autoplay: dish done, back in Menu at ",
         {"Home", "Menu", "BookMenu", "NoodlesStep1", "NoodlesStep2", "NoodlesStep3", "NoodlesStep4", "NoodlesDecor",
          "Menu"}},
        {1,
         Autoplay::State::Finished,
         "autoplay: dish done, back in Menu at ",
         {"Home", "Menu", "BookMenu", "GarlicStep1", "GarlicFriedRiceStep2", "GarlicFriedRiceStep3", "GarlicRiceDecor",
          "Menu"}},
        {3,
         Autoplay::State::Finished,
         "autoplay: dish done, back in Menu at ",
         {"Home", "Menu", "BookMenu", "ChakalaMix1", "ChakalaMix2", "ChakalaFry", "ChickenDecor", "Menu"}},
        {4,
         Autoplay::State::Finished,
         "autoplay: dish done, back in Menu at ",
         {"Home", "Menu", "BookMenu", "FishMix", "FishFry", "FishDecor", "Menu"}},
        {2,
         Autoplay::State::Finished,
         "autoplay: dish done, back in Menu at ",
         {"Home", "Menu", "BookMenu", "ItalienPastaStep1", "ItalienPastaStep2", "ItalienPastaStep3", "PastaDecor",
          "Menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dish " + std::to_string(c.dish));
        GameWorld w;
        ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
        autoplay::Options o;
        o.dish = c.dish;
        Autoplay play(w.world(), o);
        std::vector<std::string> visited{"Home"};
        std::vector<std::string> music;  // the track playing as each scene is entered
        auto track = [&] {
            AudioManager* audio = w.world().findFirst<AudioManager>();
            return audio && audio->bgmSrc && audio->bgmSrc->clip ? audio->bgmSrc->clip->name : std::string("none");
        };
        music.push_back(track());
        for (int frame = 0; frame < 60 * 300 && play.beforeFrame() == Autoplay::State::Running; ++frame) {
            w.frames(1);
            std::string now = w.scenes().activeSceneName();
            if (now != visited.back()) {
                visited.push_back(now);
                music.push_back(track());
            }
        }
        if (c.end == Autoplay::State::Finished) {
            // The front-end track at home and in the menu, the dish's own track from its book on.
            std::vector<std::string> expected;
            for (const std::string& scene : c.scenes)
                expected.push_back("music/track" + std::to_string(scene == "Home" || scene == "Menu" ? 5 : c.dish) +
                                   ".score");
            EXPECT_EQ(music, expected);
        }
        EXPECT_EQ(play.state(), c.end);
        EXPECT_EQ(play.message().rfind(c.message, 0), 0u) << play.message();
        EXPECT_EQ(visited, c.scenes);
        EXPECT_TRUE(w.log().warnings().empty()) << w.log().warnings().front();
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
}

}  // namespace
