#pragma once
// The dish menu's cards, one per dish of the dish list (dish_list.h), made when the menu scene is
// created: each is a copy of the card template named "Dish" + its number, showing the dish's
// card sprite, calling the chooser's SelectScene(n) when pressed, marked as the way on for dish n
// (WayOn.dish: the autoplay presses the chosen dish's card) and with its finished sticker
// (DishDoneSticker) set to dish n. Any count of dishes is laid out by one rule: rows of at most
// `perRow` cards, as even as they go, each row centred, the whole block centred on `centre`;
// cards `pitch` apart, all scaled down together when the rows or columns would not fit in `area`.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

class DishMenu : public engine::Component {
    COOKLING_COMPONENT(DishMenu, engine::Component)
    static void reflect(engine::Reflector<DishMenu>& r);

    engine::ObjectRef chooser;              // the MenuManager's object
    std::string cardTemplate = "DishCard";  // the cards are made under this component's object
    int perRow = 3;
    engine::Vec2 pitch{420, 420};  // canvas units between card centres
    float cardSize = 340;          // a card's side at full pitch
    engine::Vec2 centre{0, -20};   // of the block of cards
    engine::Vec2 area{1400, 860};  // the most the block may take

    void awake() override;
};

// Where card i of n goes, and the side of every card, by the rule above.
struct CardPlace {
    engine::Vec2 position;
    float size = 0;
};
CardPlace cardPlace(const DishMenu& menu, int i, int n);
