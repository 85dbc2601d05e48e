#pragma once
// Marks a pointing hand that hints: a step's hand, the recipe book's swipe guide, the idle hand on
// the way on. The screen shows one hand at a time, so a child is never told two things at once:
// the hand that takes the screen hides the others, and a hint that would come back by itself
// waits while another hand is on show.
#include "engine/core/component.h"
#include "engine/core/world.h"

class HintHand : public engine::Component {
    COOKLING_COMPONENT(HintHand, engine::Component)
    static void reflect(engine::Reflector<HintHand>&) {}

    // Whether a marked hand other than `self` is active (self may be null).
    static bool otherOnShow(const engine::World& world, const engine::Object* self);
    // Hides every marked hand but `keep`.
    static void hideOthers(const engine::World& world, const engine::Object& keep);
};
