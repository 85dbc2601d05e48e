#include "game/menus/dish_done.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "game/menus/dishes.h"

COOKLING_DEFINE_COMPONENT(DishDone)
COOKLING_DEFINE_COMPONENT(DishDoneSticker)

namespace {
// Why `dish` names no dish, or "" when it does.
std::string notADish(int dish, const engine::Component& c) {
    if (dish >= 0 && dish < kDishCount) return "";
    return c.object().path() + ": dish " + std::to_string(dish) + " is not one of the " + std::to_string(kDishCount) +
           " dishes";
}
}  // namespace

std::string dishDoneKey(int dish) { return "DishDone" + std::to_string(dish); }

bool dishDone(int dish) { return engine::PlayerPrefs::GetInt(dishDoneKey(dish), 0) == 1; }

void DishDone::reflect(engine::Reflector<DishDone>& r) { r.field("dish", &DishDone::dish); }

void DishDone::awake() {
    if (std::string why = notADish(dish, *this); !why.empty()) throw std::invalid_argument(why);
    engine::PlayerPrefs::SetInt(dishDoneKey(dish), 1);
}

void DishDoneSticker::reflect(engine::Reflector<DishDoneSticker>& r) { r.field("dish", &DishDoneSticker::dish); }

void DishDoneSticker::start() {
    if (std::string why = notADish(dish, *this); !why.empty()) {
        engine::log::error(why);
        setEnabled(false);  // once, not every frame
        return;
    }
    update();
}

void DishDoneSticker::update() {
    // Read every frame (the store answers from memory), so the parents' "start over" shows at once.
    auto* image = object().getComponent<engine::Image>();
    bool done = dishDone(dish);
    if (image && image->enabled() != done) image->setEnabled(done);
}
