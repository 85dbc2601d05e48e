#pragma once
// Builds a frame's draw list from the UI: every root canvas (by sortingOrder, then hierarchy
// order), depth first in hierarchy order (later siblings on top), skipping inactive objects and
// multiplying fade-group opacities down the tree; each enabled Drawable component (images, texts,
// particles, the book view, ...) draws itself. The debug overlay comes last, on top.
#include "engine/render/draw_list.h"

namespace engine {

class World;

// Replaces the list's commands; sets its screen size.
void buildDrawList(World& world, DrawList& out);

}  // namespace engine
