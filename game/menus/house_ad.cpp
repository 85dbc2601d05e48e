/*
 * Advances a stored turn counter, so successive calls walk through the dishes.
 */
#include "game/menus/house_ad.h"

#include "engine/prefs/player_prefs.h"

size_t nextHouseAdDish(size_t count) {
    if (count == 0) return 0;
    int n = int(count);
    int cooked = engine::PlayerPrefs::GetInt("CurrMenu", 0);
    int last = engine::PlayerPrefs::GetInt("HouseAdDish", -1);
    // Adding n keeps the index in range for negative stored values. With 5 dishes, last 4 gives 0;
    // if 0 was cooked, 1 is stored and returned.
    int dish = ((last + 1) % n + n) % n;
    if (dish == cooked && n > 1) dish = (dish + 1) % n;
    engine::PlayerPrefs::SetInt("HouseAdDish", dish);
    return size_t(dish);
}
