#pragma once
// The fade group: an opacity multiplied into the object and everything below it, an interactable
// flag (controls below it do not react while false) and a pointer-hit flag (blocksRaycasts: while
// false neither the object nor its children receive pointer events). A group with
// ignoreParentGroups starts afresh instead of combining with the groups above it.
#include <cstdint>
#include <vector>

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

private:
    friend class InteractionCache;
    struct Seen {
        const CanvasGroup* group;
        uint8_t state;
    };
    uint8_t state() const;
    static bool allowsInteraction(const Object& o, std::vector<Seen>* seen);
};

// allowsInteraction() remembered for one object (a control asks every frame): the answer and the
// groups the walk looked at, valid while the world's hierarchy is unchanged and each of those
// groups still reads the same (enabled, interactable, ignoreParentGroups).
class InteractionCache {
public:
    bool allows(const Object& o);

private:
    bool allows_ = true;
    const Object* object_ = nullptr;
    const World* world_ = nullptr;  // the object's, kept so that a check touches only the world
    uint64_t hierarchyVersion_ = 0;
    std::vector<CanvasGroup::Seen> seen_;
};

}  // namespace engine
