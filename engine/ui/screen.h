#pragma once
// The mapping between world points and screen pixels that the UI uses: the camera of the object
// named "Main Camera" or, in a scene without one, the default camera (half-height 5.4 world units,
// at (0, 0, -100), looking along +z).
#include "engine/render/draw_list.h"

namespace engine {

class World;

// A drawing context for the world's screen and main camera (opacity 1).
DrawContext screenContext(World& world);
// The world point `depth` units in front of the camera under a screen point.
Vec3 screenToWorld(const DrawContext& ctx, Vec2 screen, float depth = 100);

}  // namespace engine
