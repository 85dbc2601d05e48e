/*
 * Maps world points to screen pixels, through the context's camera or a default framing, and
 * cleans float error off finished quad corners.
 */
#include "engine/render/draw_list.h"

#include <cmath>

#include "engine/core/camera.h"

namespace engine {

Vec2 DrawContext::toScreen(Vec3 world) const {
    if (!camera) {
        // No camera in the scene: the default one, at (0, 0, -100).
        float perUnit = screenSize.y / (2 * Camera::defaultViewHalfHeight(screenSize));
        // World y points up and screen y down, hence the minus; world (0, 0) lands at the screen
        // centre.
        return {screenSize.x * 0.5f + world.x * perUnit, screenSize.y * 0.5f - world.y * perUnit};
    }
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

void DrawList::snapToPixels() {
    constexpr float kHair = 1e-3f;  // pixels
    auto snap = [](float v) {
        float whole = std::round(v);
        return std::abs(v - whole) < kHair ? whole : v;
    };
    for (DrawCommand& c : commands)
        for (Vec2& p : c.quad) p = {snap(p.x), snap(p.y)};
}

}  // namespace engine
