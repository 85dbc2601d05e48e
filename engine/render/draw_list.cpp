#include "engine/render/draw_list.h"

#include "engine/core/camera.h"

namespace engine {

Vec2 DrawContext::toScreen(Vec3 world) const {
    if (!camera) return {world.x, world.y};
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
