// The finished dishes: the well-done screen records its dish under "DishDone<N>", the dish's card
// sticker follows the record at once (also when it is cleared), and a number that names no dish
// is an error that stores and shows nothing.
#include "game/menus/dish_done.h"
#include "game/menus/dish_list.h"

#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "tests/game/menus/menus_fixture.h"

using engine::PlayerPrefs;
using menus_test::MenusWorld;

namespace {

const char* kScene = R"([
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "WellDone", "active": false, "components": [{"type": "DishDone", "dish": 2}]},
    {"name": "Sticker2", "components": [{"type": "Image"}, {"type": "DishDoneSticker", "dish": 2}]},
    {"name": "Sticker3", "components": [{"type": "Image"}, {"type": "DishDoneSticker", "dish": 3}]}
  ]}])";

bool shown(MenusWorld& w, const std::string& path) { return w.comp<engine::Image>(path).enabled(); }

TEST(DishDone, TheWellDoneScreenRecordsItsDishAndOnlyThatCardWearsTheSticker) {
    MenusWorld w;
    w.load(kScene);
    w.frames(1);
    EXPECT_FALSE(shown(w, "Canvas/Sticker2"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DishDone2"));

    w.obj("Canvas").transform().find("WellDone")->setActive(true);
    w.frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("DishDone2"), 1);
    EXPECT_TRUE(shown(w, "Canvas/Sticker2"));
    EXPECT_FALSE(shown(w, "Canvas/Sticker3"));

    PlayerPrefs::DeleteKey("DishDone2");  // the parents start over
    w.frames(1);
    EXPECT_FALSE(shown(w, "Canvas/Sticker2"));
}

TEST(DishDone, ANumberThatNamesNoDishIsAnErrorThatStoresAndShowsNothing) {
    const int pastTheLast = dishList(MenusWorld().world()).count();
    for (int dish : {-1, pastTheLast}) {
        SCOPED_TRACE(dish);
        MenusWorld w;
        const std::string d = std::to_string(dish);
        w.load(R"([{"name": "WellDone", "components": [{"type": "DishDone", "dish": )" + d +
               R"(}]}, {"name": "Sticker", "components": [{"type": "Image"}, {"type": "DishDoneSticker", "dish": )" +
               d + "}]}]");
        w.frames(3);
        EXPECT_FALSE(PlayerPrefs::HasKey("DishDone" + d));
        EXPECT_EQ(w.log().errors().size(), 2u) << "one line each, not one a frame";
        EXPECT_TRUE(shown(w, "Sticker")) << "the picture is left alone";
    }
}

}  // namespace
