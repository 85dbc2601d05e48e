#pragma once
// Layout and pointer hit testing over the same walk that drawing does.
#include "engine/core/object.h"

namespace engine {

class World;

// Places every root canvas and brings every active layout rectangle up to date.
void layoutUi(World& world);
// The topmost object (last drawn) whose graphic takes the pointer at a screen point: active and
// enabled, raycastTarget on, and no fade group on it or above it with blocksRaycasts off. None
// if nothing is hit. With throughDeafGroups, fade groups that block the pointer are looked
// through (what a child pressed on but may not take now), faded-out ones still are not.
ObjectRef raycastUi(World& world, Vec2 screen, bool throughDeafGroups = false);

}  // namespace engine
