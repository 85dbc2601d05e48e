#pragma once
// The game's own dish list (assets/dishes.json), for the tests that go over every dish: a dish
// added to the list is played by them without a change here.
#include <string>

#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "game/menus/dish_list.h"

namespace e2e {

inline const DishList& gameDishes() {
    static const DishList list = [] {
        std::string file = std::string(COOKLING_ASSETS_DIR) + "/dishes.json", error;
        auto text = engine::readDataFile(file, error);
        if (!text) throw engine::SceneFileError(file, "$", "a readable dish list (" + error + ")");
        return parseDishList(*text, file);
    }();
    return list;
}

// "Dish5_Pizza": a dish's number and name, fit for a test's name.
inline std::string dishTestName(int dish) {
    std::string name = "Dish" + std::to_string(dish) + "_";
    for (char c : gameDishes().dishes.at(dish).name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

}  // namespace e2e
