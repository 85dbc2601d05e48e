#include "engine/render/draw_list.h"

#include "engine/core/camera.h"

namespace engine {

Vec2 DrawContext::toScreen(Vec3 world) const {
    if (!camera) {
        // No camera in the scene: the default one, at (0, 0, -100).
        float perUnit = screenSize.y / (2 * Camera::defaultViewHalfHeight(screenSize));
        return {screenSize.x * 0.5f + world.x * perUnit, screenSize.y * 0.5f - world.y * perUnit};
    }
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
