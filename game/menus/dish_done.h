#pragma once
// Which dishes the child has finished, kept in the settings store across runs: "DishDone0",
// "DishDone1", ... (one per dish of the dish list) hold 1 once that dish's well-done screen has
// shown, and "DishPicture0", ... the dish as the child decorated it, for the sticker book (the parents' "start
// over" clears both). DishDone records them; DishDoneSticker shows the first on the dish's menu
// card, the StickerBook the second.
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

std::string dishDoneKey(int dish);     // "DishDone" and the dish number
std::string dishPictureKey(int dish);  // "DishPicture" and the dish number
bool dishDone(int dish);

// A decorated dish as a picture: the sprite of the dish, then of each of its children (the
// decoration slots, "" while hidden), joined by '|'.
std::string pictureOf(const engine::Object& dish);
// Shows `picture` on `dish` (a dish with the same slots, as the DishPlate template makes). A
// picture that does not fit (another number of slots, a name that is no sprite of the game's data)
// changes nothing and answers why; "" when it was shown.
std::string showPicture(engine::World& world, engine::Object& dish, const std::string& picture);

// On a dish's well-done screen: the dish counts as finished once the screen shows, and its
// decorated plate is kept as a picture.
class DishDone : public engine::Component {
    COOKLING_COMPONENT(DishDone, engine::Component)
    static void reflect(engine::Reflector<DishDone>& r);

    int dish = -1;              // the dish's number; a number that names no dish is a configuration error
    engine::ObjectRef picture;  // optional: the decorated dish to keep

    void awake() override;
};

// The sticker on a dish's menu card: its picture (the object's Image) shows only while the dish
// counts as finished. The object stays active, so the sticker follows a change at once.
class DishDoneSticker : public engine::Component {
    COOKLING_COMPONENT(DishDoneSticker, engine::Component)
    static void reflect(engine::Reflector<DishDoneSticker>& r);

    int dish = -1;  // the card's dish; one that names no dish leaves the picture alone, with an error

    void start() override;
    void update() override;
};
