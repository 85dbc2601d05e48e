#pragma once
// The hand hint of the dress-up and decoration screens: "drag item onto target", or a tap when
// item and target are the same control (the hand rests on it; the autoplay presses it).
#include "engine/core/object.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

namespace dressup {

inline void askFor(const engine::ObjectRef& hand, const engine::ObjectRef& item, const engine::ObjectRef& target) {
    if (hand) ExtensionMethods::arrowhandAnim(hand, item, target, ExtensionMethods::kHintTime);
    else HintRecord::expect(item, target);
}

inline void askNothing(const engine::ObjectRef& hand) {
    if (hand) ExtensionMethods::HideHand(hand);
    HintRecord::finished();
}

// The number a scene object carries as its name ("12"); false when the name is not a number.
bool numberInName(const std::string& name, int& out);

}  // namespace dressup
