// The game's own scenes (assets/scenes): each one loads and runs cleanly, every recipe book turns
// and cooks, and the autoplay plays every dish from the home screen back to the menu.
#include <algorithm>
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
#include "game/menus/dish_list.h"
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
    auto has = [&](const std::string& scene) { return std::find(build.begin(), build.end(), scene) != build.end(); };
    for (const char* scene : {"Splash", "Home", "Menu", "BookMenu", "DressUp", "HelperDressUp", "StickerBook"})
        EXPECT_TRUE(has(scene));
    // Each dish is opened and finished through these two scene names, so both must be in the build
    // list.
    for (const Dish& dish : dishList(w.world()).dishes) {
        EXPECT_TRUE(has(dish.firstScene)) << dish.name;
        EXPECT_TRUE(has(dish.decorScene)) << dish.name;
    }
    for (const std::string& name : build) {
        SCOPED_TRACE(name);
        // One world loads all the scenes in turn, so the log is emptied first to tie each warning
        // or error to the scene named in the trace.
        w.log().clear();
        ASSERT_TRUE(w.scenes().loadSceneNow(name));
        w.seconds(3);
        EXPECT_EQ(w.scenes().activeSceneName(), name == "Splash" ? "Home" : name) << "the splash moves on by itself";
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(w.log().warnings().empty()) << w.log().warnings().front();
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();

        // Items pop in from nothing, so the layout size counts, not the current scale.
        for (auto* trigger : w.world().findAll<engine::EventTrigger>(true)) {
            // A trigger without a begin-drag listener cannot be picked up, so its size does not
            // matter.
            if (trigger->beginDrag.listeners.empty()) continue;
            auto* rect = trigger->object().getComponent<engine::RectTransform>();
            ASSERT_TRUE(rect) << trigger->object().path();
            engine::Vec2 size = rect->size();
            // Only the longer side has to reach 160: a spoon of 200 by 60 passes, a square of 150
            // does not.
            EXPECT_GE(std::max(size.x, size.y), 160) << trigger->object().path() << " is too small for a finger";
        }
    }
}

TEST(GameScenes, EveryRecipeBookTurnsWithItsButtonsClickAndFlipAndCooks) {
    const DishList& dishes = dishList(GameWorld().world());
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_GT(dishes.count(), 0);
    for (int dish = 0; dish < dishes.count(); ++dish) {
        SCOPED_TRACE(dishes.dishes[dish].name);
        GameWorld w;
        // The chosen dish reaches the book scene through this preference, so it must be set before
        // the scene loads.
        engine::PlayerPrefs::SetInt("CurrMenu", dish);
        // CurrPage is static and outlives the world: the previous dish left it at 1, so it is
        // reset before the book opens.
        CommonManager::CurrPage = 0;
        ASSERT_TRUE(w.scenes().loadSceneNow("BookMenu"));
        w.seconds(0.5f);
        std::string book = "Canvas/Books/Book" + std::to_string(dish);
        auto& view = w.comp<engine::BookView>(book);
        EXPECT_EQ(view.pages.size(), dishes.dishes[dish].pages.size());
        // Expected for each dish in turn, so each new GameWorld has to start without GUIDESHOW
        // stored from the one before.
        EXPECT_TRUE(w.obj(book).transform().find("Guide")->activeSelf()) << "the first book of an installation";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("GUIDESHOW"), 1);

        w.click(book + "/Next");
        // Checked right after the click, before any more time passes in which the short sound
        // could end.
        EXPECT_TRUE(w.world().findFirst<AudioManager>()->btnClickSrc->isPlaying());
        // Gives the page time to finish turning; the view and the page number shared with the menu
        // must then agree.
        w.seconds(1);
        EXPECT_EQ(view.currentPage, 1);
        EXPECT_EQ(CommonManager::CurrPage, 1) << "the flip reaches the scene's MenuBook";

        engine::ObjectRef cook = w.obj(book).transform().find("Cook");
        EXPECT_TRUE(cook->activeSelf());  // every dish has its scenes
        // The scene switch and its click.
        EXPECT_EQ(cook->getComponent<CustomButton>()->OnClick.persistentCount(), 2);
        // The scene switch must be the first listener, since its argument is read by index. Both
        // sides go through describeArg so that they are compared as text.
        EXPECT_EQ(engine::describeArg(cook->getComponent<CustomButton>()->OnClick.listeners[0].arg),
                  engine::describeArg(engine::Arg(dishes.dishes[dish].firstScene)));
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
}

// Every dish of the list: home, menu, book, its first scene, its steps, its decoration, the menu;
// the front-end theme at home and in the menu, the dish's own track from its book on.
TEST(GameScenes, AutoplayCooksTheChosenDishFromHomeBackToTheMenu) {
    const DishList& dishes = dishList(GameWorld().world());
    for (int dish = 0; dish < dishes.count(); ++dish) {
        const Dish& d = dishes.dishes[dish];
        SCOPED_TRACE(d.name);
        GameWorld w;
        // The run starts in Home, as the first entries of both lists below assume.
        ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
        autoplay::Options o;
        o.dish = dish;
        Autoplay play(w.world(), o);
        // Starting with Home means back() always has an element to compare with.
        std::vector<std::string> visited{"Home"};
        std::vector<std::string> music;  // the track playing as each scene is entered
        // Gives "none" when the audio manager, its source or its clip is missing, so that shows up
        // as a wrong track in the comparison.
        auto track = [&] {
            AudioManager* audio = w.world().findFirst<AudioManager>();
            return audio && audio->bgmSrc && audio->bgmSrc->clip ? audio->bgmSrc->clip->name : std::string("none");
        };
        music.push_back(track());
        // At most five minutes of game time per dish; a run that takes longer is still Running and
        // fails the state check below.
        for (int frame = 0; frame < 60 * 300 && play.beforeFrame() == Autoplay::State::Running; ++frame) {
            w.frames(1);
            std::string now = w.scenes().activeSceneName();
            if (now != visited.back()) {
                // Both lists grow together, so music[i] is the track that was playing at the end
                // of the frame in which visited[i] was first seen.
                visited.push_back(now);
                music.push_back(track());
            }
        }
        EXPECT_EQ(play.state(), Autoplay::State::Finished) << play.message();
        EXPECT_EQ(play.message().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << play.message();
        // Six is the shortest full route: Home, Menu, BookMenu, the first scene, the decoration
        // and Menu. It must be an ASSERT, because the checks below take the first four entries and
        // the last but one.
        ASSERT_GE(visited.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(visited.begin(), visited.begin() + 4),
                  (std::vector<std::string>{"Home", "Menu", "BookMenu", d.firstScene}));
        // Only the ends of the route are fixed; the number of steps between the first scene and
        // the decoration may differ from dish to dish.
        EXPECT_EQ(visited[visited.size() - 2], d.decorScene);
        EXPECT_EQ(visited.back(), "Menu");
        // Going by scene name also covers the last entry: back in Menu, the home music must have
        // replaced the dish's track.
        for (size_t i = 0; i < visited.size(); ++i)
            EXPECT_EQ(music[i], visited[i] == "Home" || visited[i] == "Menu" ? dishes.homeMusic : d.music)
                << visited[i];
        // The log is not cleared during the run, so one warning in any scene on the way fails the
        // dish.
        EXPECT_TRUE(w.log().warnings().empty()) << w.log().warnings().front();
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
}

}  // namespace
