// The sticker book: a dish decorated to its well-done screen is kept as it was decorated, and the
// book from Home shows each kept dish on a page of its own, with arrows only where a page lies;
// a kept picture that no longer fits is left out with a warning, and an empty book shows an empty
// plate with the way home.
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "game/autoplay/autoplay.h"
#include "game/menus/dish_done.h"
#include "game/menus/sticker_book.h"
#include "tests/game/game_world.h"

namespace {

using engine::PlayerPrefs;
using gametest::GameWorld;

bool on(GameWorld& w, const std::string& path) { return bool(w.world().find(path)); }

TEST(StickerBook, EachDecoratedDishIsKeptAsDecoratedOnAPageOfItsOwn) {
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("FishDecor"));
    autoplay::Options o;
    o.dish = 4;
    o.until = "Menu";
    autoplay::Autoplay play(w.world(), o);
    std::string decorated;  // the dish as it showed on the well-done screen
    for (int f = 0; f < 60 * 120 && play.beforeFrame() == autoplay::Autoplay::State::Running; ++f) {
        w.frames(1);
        if (engine::ObjectRef dish = w.world().find("Canvas/Play/Stage/Decor/Dish");
            dish && on(w, "Canvas/Play/Stage/Decor/WellDone"))
            decorated = pictureOf(*dish);
    }
    ASSERT_EQ(play.state(), autoplay::Autoplay::State::Finished) << play.message();
    EXPECT_EQ(PlayerPrefs::GetString("DishPicture4"), decorated);
    EXPECT_EQ(decorated.rfind("sprites/food/fish_plate.svg|sprites/decor/", 0), 0u) << decorated;
    EXPECT_EQ(decorated.find("||"), std::string::npos) << "every slot decorated: " << decorated;

    PlayerPrefs::SetString("DishPicture0", "sprites/food/noodles_plate.svg||sprites/decor/topping_egg.svg||");
    PlayerPrefs::SetString("DishPicture2", "sprites/food/pasta_baked.svg|../../secret|||");  // damaged
    PlayerPrefs::SetString("DishPicture3", "sprites/food/chicken_plate.svg");                // too short
    ASSERT_TRUE(w.scenes().loadSceneNow("StickerBook"));
    w.seconds(0.5f);
    auto& book = w.comp<StickerBook>("StickerBook");
    EXPECT_EQ(book.pages(), (std::vector<int>{0, 4}));
    EXPECT_EQ(w.log().count("sticker book: DishPicture"), 2) << "the damaged ones, once each";
    EXPECT_EQ(pictureOf(w.obj("Canvas/Page/Holder/Dish")), PlayerPrefs::GetString("DishPicture0"));
    EXPECT_FALSE(on(w, "Canvas/Page/Holder/Dish/Sauce")) << "an undecorated slot stays hidden";
    EXPECT_FALSE(on(w, "Canvas/Prev"));
    EXPECT_TRUE(on(w, "Canvas/Next"));

    w.click("Canvas/Next");
    w.seconds(0.5f);
    EXPECT_EQ(pictureOf(w.obj("Canvas/Page/Holder/Dish")), decorated);
    EXPECT_TRUE(on(w, "Canvas/Prev"));
    EXPECT_FALSE(on(w, "Canvas/Next")) << "no page after the last";
    w.click("Canvas/Prev");
    w.seconds(0.5f);
    EXPECT_EQ(book.page(), 0);
}

TEST(StickerBook, AnEmptyBookShowsAnEmptyPlateAndTheWayHome) {
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("StickerBook"));
    w.seconds(0.5f);
    EXPECT_TRUE(on(w, "Canvas/Page/Empty"));
    EXPECT_FALSE(on(w, "Canvas/Page/Holder/Dish"));
    EXPECT_FALSE(on(w, "Canvas/Prev") || on(w, "Canvas/Next"));
    autoplay::Options o;
    o.until = "Home";
    autoplay::Autoplay play(w.world(), o);
    for (int f = 0; f < 60 * 30 && play.beforeFrame() == autoplay::Autoplay::State::Running; ++f) w.frames(1);
    EXPECT_EQ(play.state(), autoplay::Autoplay::State::Finished) << play.message();
}

}  // namespace
