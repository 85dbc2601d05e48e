#pragma once
// Which dishes the child has finished, kept in the settings store across runs: "DishDone0" to
// "DishDone4" hold 1 once that dish's well-done screen has shown (the parents' "start over" clears
// them). DishDone records it; DishDoneSticker shows it on the dish's menu card.
#include <string>

#include "engine/core/component.h"

std::string dishDoneKey(int dish);  // "DishDone" and the dish number
bool dishDone(int dish);

// On a dish's well-done screen: the dish counts as finished once the screen shows.
class DishDone : public engine::Component {
    COOKLING_COMPONENT(DishDone, engine::Component)
    static void reflect(engine::Reflector<DishDone>& r);

    int dish = -1;  // the dish's number; a number that names no dish is a configuration error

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
