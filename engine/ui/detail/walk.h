#pragma once
// The one walk over the UI that drawing, layout and hit testing share, so that they agree on
// what is shown, where, and in which order.
#include <functional>

#include "engine/core/object.h"

namespace engine {
class World;
}

namespace engine::ui_detail {

struct WalkState {
    float alpha = 1;          // product of the fade-group opacities down to the object
    bool raycastable = true;  // no fade group on the way blocks the pointer
};

// Places every root canvas, then visits each active object below it depth first in drawing order
// (canvases by sortingOrder, then hierarchy order), after bringing its layout rectangle up to date.
void walk(World& world, const std::function<void(Object&, const WalkState&)>& visit);

}  // namespace engine::ui_detail
