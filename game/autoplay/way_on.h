#pragma once
// Marks the control that is the way on in a scene: the play button on the home screen, the cook
// button of a recipe book, the done and next buttons of a step, the "menu" button when a dish is
// finished. A player who follows the game (and the autoplay) presses it when no hint is running.
// Lower `order` goes first when several are available; the dish buttons of the menu carry their
// dish number, and only the chosen dish's button is pressed there.
#include "engine/core/component.h"

class WayOn : public engine::Component {
    COOKLING_COMPONENT(WayOn, engine::Component)
    static void reflect(engine::Reflector<WayOn>& r);

    int order = 0;
    int dish = -1;  // the dish a menu button chooses; -1 for every other control
};
