// The dish list and the menu's layout rule for any count of cards.
#include "game/menus/dish_list.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "game/menus/dish_menu.h"

namespace {

// The fault cases below edit this complete dish by searching for exact text, so its spelling and
// spacing matter: if a searched piece is gone, find returns npos and replace throws
// std::out_of_range.
const std::string kDish = R"({"name": "Soup", "card": "sprites/c.svg", "music": "music/t.score",
    "firstScene": "SoupStep1", "decorScene": "SoupDecor",
    "book": {"insideCover": "sprites/in.svg", "pages": ["sprites/p0.svg", "sprites/p1.svg"]}})";

TEST(DishList, ReadsEveryDishInOrderAndPutsTheFrontEndThemeAfterTheirTracks) {
    // The same dish goes in twice, so musicTracks must keep duplicates: tracks 0 and 1 still line
    // up with dishes 0 and 1, and the home theme lands at index 2, the dish count.
    DishList list = parseDishList(R"({"homeMusic": "music/home.score", "dishes": [)" + kDish + "," + kDish + "]}", "d");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.dishes[1].firstScene, "SoupStep1");
    EXPECT_EQ(list.dishes[1].pages, (std::vector<std::string>{"sprites/p0.svg", "sprites/p1.svg"}));
    EXPECT_EQ(list.homeTrack(), 2);
    EXPECT_EQ(list.musicTracks(), (std::vector<std::string>{"music/t.score", "music/t.score", "music/home.score"}));
}

TEST(DishList, AFaultyListNamesTheMemberThatIsWrong) {
    auto with = [](const std::string& from, const std::string& to) {
        std::string d = kDish;
        d.replace(d.find(from), from.size(), to);
        return R"({"homeMusic": "music/home.score", "dishes": [)" + d + "]}";
    };
    // Text that breaks off is reported at the root, a missing card under the path it would have
    // had, and a number in place of the second page at index 1. An unknown member is refused too.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "$"},
        {R"({"homeMusic": "music/home.score", "dishes": []})", "$.dishes"},
        {with(R"("card": "sprites/c.svg", )", ""), "$.dishes[0].card"},
        {with("sprites/c.svg", "../c.svg"), "$.dishes[0].card"},
        {with(R"("sprites/p1.svg")", "3"), "$.dishes[0].book.pages[1]"},
        {with(R"("name": "Soup")", R"("name": "Soup", "colour": 1)"), "$.dishes[0].colour"},
    };
    for (const auto& [text, path] : cases) {
        SCOPED_TRACE(text);
        try {
            parseDishList(text, "dishes.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::SceneFileError& e) {
            EXPECT_EQ(e.jsonPath(), path) << e.what();
        }
    }
}

TEST(DishMenu, LaysOutAnyCountOfCardsInEvenCentredRowsThatFit) {
    DishMenu menu;  // rows of at most 3, 420 apart, centred on (0, -20), within 1400 x 860
    struct Case {
        int n;
        std::vector<engine::Vec2> places;
        float size;
    };
    // Four cards make two rows of two: x is half a pitch, 210, either side of 0, and y is -20 plus
    // or minus 210. With five, the fuller row is on top.
    const Case cases[] = {
        {1, {{0, -20}}, 340},
        {4, {{-210, 190}, {210, 190}, {-210, -230}, {210, -230}}, 340},
        {5, {{-420, 190}, {0, 190}, {420, 190}, {-210, -230}, {210, -230}}, 340},
        {6, {{-420, 190}, {0, 190}, {420, 190}, {-420, -230}, {0, -230}, {420, -230}}, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        for (int i = 0; i < c.n; ++i) {
            CardPlace p = cardPlace(menu, i, c.n);
            EXPECT_FLOAT_EQ(p.position.x, c.places[i].x) << i;
            EXPECT_FLOAT_EQ(p.position.y, c.places[i].y) << i;
            EXPECT_FLOAT_EQ(p.size, c.size);
        }
    }
    // Three rows at full pitch would take 1260: pitch and cards shrink so that they take 860.
    CardPlace top = cardPlace(menu, 0, 9), bottom = cardPlace(menu, 8, 9);
    // Cards 0 and 8 stand in the first and last rows, two pitches apart. The factor is about
    // 0.683, so the pitch falls from 420 to about 287 and the card from 340 to about 232.
    EXPECT_NEAR(top.position.y - bottom.position.y, 2 * 420 * 860 / 1260.0f, 1e-3);
    EXPECT_NEAR(top.size, 340 * 860 / 1260.0f, 1e-3);
}

}  // namespace
