#pragma once
// The visible part of a partly filled image, in sprite coordinates (u right, v down, both 0..1).
// The polygon is a fan around its first point: triangles (p0, p[i], p[i+1]) cover it exactly.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine::sdl {

// Horizontal: origin 0 keeps the left part, 1 the right. Vertical: 0 the bottom, 1 the top.
// Radial360: a sweep about the centre starting at the bottom (0), right (1), top (2) or left (3),
// clockwise on screen or not. Empty when nothing shows.
std::vector<Vec2> fillPolygon(FillMethod method, float amount, int origin, bool clockwise);

}  // namespace engine::sdl
