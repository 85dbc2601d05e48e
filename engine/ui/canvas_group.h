#pragma once
// The fade group: an opacity multiplied into the object and everything below it, an interactable
// flag (controls below it do not react while false) and a pointer-hit flag (blocksRaycasts: while
// false neither the object nor its children receive pointer events). A group with
// ignoreParentGroups starts afresh instead of combining with the groups above it.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
    COOKLING_COMPONENT(CanvasGroup, Component)
    static void reflect(Reflector<CanvasGroup>& r);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }

    // Whether the enabled groups on `o` and its ancestors let controls on `o` react.
    static bool allowsInteraction(const Object& o);
};

}  // namespace engine
