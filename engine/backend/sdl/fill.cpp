#include "engine/backend/sdl/fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre at `angle` (radians, y down) leaves the unit square.
Vec2 squareEdge(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float t = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

std::vector<Vec2> rect(float u0, float v0, float u1, float v1) { return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}; }

}  // namespace

std::vector<Vec2> fillPolygon(FillMethod method, float amount, int origin, bool clockwise) {
    float a = std::clamp(amount, 0.0f, 1.0f);
    if (!(a > 0)) return {};
    switch (method) {
    case FillMethod::Horizontal:
        return origin == 1 ? rect(1 - a, 0, 1, 1) : rect(0, 0, a, 1);
    case FillMethod::Vertical:
        return origin == 1 ? rect(0, 0, 1, a) : rect(0, 1 - a, 1, 1);
    case FillMethod::Radial360:
        break;
    }
    // In y-down coordinates a growing angle turns clockwise on screen.
    static constexpr float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = a * 2 * kPi * (clockwise ? 1 : -1);
    std::vector<Vec2> out{{0.5f, 0.5f}, squareEdge(start)};
    // The square's corners strictly inside the sweep, in sweep order.
    std::vector<std::pair<float, Vec2>> corners;
    for (int i = 0; i < 4; ++i) {
        float angle = kPi / 4 + kPi / 2 * float(i);
        float along = std::fmod((angle - start) * (clockwise ? 1 : -1) + 4 * kPi, 2 * kPi);
        if (along > 1e-6f && along < std::abs(sweep)) corners.push_back({along, squareEdge(angle)});
    }
    std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [along, p] : corners) out.push_back(p);
    out.push_back(squareEdge(start + sweep));
    return out;
}

}  // namespace engine::sdl
