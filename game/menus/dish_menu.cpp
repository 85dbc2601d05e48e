/*
 * Lays out one card per listed dish in a centred grid and wires each card to its dish. awake runs
 * cardPlace for every copy the template yields, then sets the card's sprite, its dish number and
 * its click, which passes that number to SelectScene on chooser.
 */
#include "game/menus/dish_menu.h"

#include <algorithm>

#include "engine/core/field_codecs.h"
#include "engine/core/scene_event.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/dish_done.h"
#include "game/menus/dish_list.h"
#include "game/toolkit/way_on.h"

COOKLING_DEFINE_COMPONENT(DishMenu)

void DishMenu::reflect(engine::Reflector<DishMenu>& r) {
    r.field("chooser", &DishMenu::chooser)
        .field("cardTemplate", &DishMenu::cardTemplate)
        .field("perRow", &DishMenu::perRow)
        .field("pitch", &DishMenu::pitch)
        .field("cardSize", &DishMenu::cardSize)
        .field("centre", &DishMenu::centre)
        .field("area", &DishMenu::area);
}

CardPlace cardPlace(const DishMenu& menu, int i, int n) {
    // Rounds up, and needs n of at least 1, since zero rows would make the next line divide by
    // zero. awake meets this by asking only from within the per-dish callback.
    const int rows = (n + std::max(1, menu.perRow) - 1) / std::max(1, menu.perRow);
    // Four cards with perRow 3 need two rows and so become 2 + 2 rather than 3 + 1.
    const int cols = (n + rows - 1) / rows;  // as even as the rows go
    const float scale = std::min({1.0f, menu.area.x / (cols * menu.pitch.x), menu.area.y / (rows * menu.pitch.y)});
    // inRow is smaller only in a short last row, which is thereby centred: five cards in three
    // columns leave two, at half a pitch either side.
    const int row = i / cols, inRow = std::min(cols, n - row * cols), col = i % cols;
    CardPlace p;
    p.position = {menu.centre.x + (col - (inRow - 1) / 2.0f) * menu.pitch.x * scale,
                  menu.centre.y + ((rows - 1) / 2.0f - row) * menu.pitch.y * scale};
    p.size = menu.cardSize * scale;
    return p;
}

void DishMenu::awake() {
    const int n = dishList(world()).count();
    placePerDish(*this, cardTemplate, objectRef(), "Dish", [&](engine::Object& o, int i, const Dish& dish) {
        CardPlace place = cardPlace(*this, i, n);
        // Scaled rather than resized, so what the card carries (its sticker) shrinks with it.
        o.requireComponent<engine::RectTransform>().setAnchoredPosition(place.position);
        const float k = place.size / cardSize;
        o.transform().setLocalScale({k, k, 1});
        o.requireComponent<engine::Image>().sprite = world().assets().sprite(dish.card);
        o.requireComponent<WayOn>().dish = i;
        // The default of -1 names no dish and would make the sticker disable itself when it
        // starts.
        for (auto* sticker : o.getComponentsInChildren<DishDoneSticker>(true)) sticker->dish = i;
        o.requireComponent<engine::Button>().onClick.listeners.push_back(
            {chooser, "MenuManager", "SelectScene", engine::Arg(i)});
    });
}
