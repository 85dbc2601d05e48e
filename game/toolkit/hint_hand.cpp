#include "game/toolkit/hint_hand.h"

#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(HintHand)

bool HintHand::otherOnShow(const engine::World& world, const engine::Object* self) {
    for (HintHand* h : world.findAll<HintHand>())
        if (&h->object() != self) return true;
    return false;
}

void HintHand::hideOthers(const engine::World& world, const engine::Object& keep) {
    // HideHand stops the hand's tween too, so a step's hand does not slide on unseen.
    for (HintHand* h : world.findAll<HintHand>())
        if (&h->object() != &keep) ExtensionMethods::HideHand(h->objectRef());
}
