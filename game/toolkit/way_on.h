#pragma once
// Marks the control that is the way on in a scene: the play button on the home screen, the cook
// button of a recipe book, the done and next buttons of a step, the "menu" button when a dish is
// finished. A player who follows the game (and the autoplay) presses it when no hint is running,
// and the idle hand (way_on_hand.h) points at it.
// Lower `order` goes first when several are available; the dish buttons of the menu carry their
// dish number, and only the chosen dish's button is pressed there.
#include <vector>

#include "engine/core/component.h"

class WayOn : public engine::Component {
    COOKLING_COMPONENT(WayOn, engine::Component)
    static void reflect(engine::Reflector<WayOn>& r);

    int order = 0;
    int dish = -1;  // the dish a menu button chooses; -1 for every other control
    // Where the idle hand points for this control: another control that does the same and reads
    // better (the settings button for the dim layer that closes the bar); none: the control itself.
    engine::ObjectRef hintAt;

    void start() override;  // makes sure the world has its idle hand
};

// Whether a finger at the centre of `o` lands on it (or on something inside it): nothing laid over
// it takes the touch.
bool underFinger(engine::World& world, engine::Object& o);
// Whether a child could press `control` now: on show, interactable and under the finger.
bool pressableNow(engine::World& world, engine::Object& control);

// What leads on from the screen as it is now.
struct WaysOn {
    // A full-screen ad or a parental gate is on show: only its close button leads on, once it shows.
    bool ad = false;
    std::vector<engine::ObjectRef> controls;  // in pressing order
};
// The close button of an open parental gate, else that of a full-screen ad on show (nothing while it is still hidden:
// the ad itself is never a way on), else the pressable WayOn controls, lower order first. `dish` >= 0 keeps only that
// dish's button among the dish buttons; -1 keeps them all (in scene order).
WaysOn waysOn(engine::World& world, int dish = -1);
