/*
 * Builds the drawing context from a world and maps screen pixels back to world points, through the
 * main camera or a fixed fallback.
 */
#include "engine/ui/screen.h"

#include "engine/core/camera.h"
#include "engine/core/world.h"

namespace engine {

DrawContext screenContext(World& world) {
    DrawContext ctx;
    ctx.camera = world.mainCamera();
    ctx.screenSize = world.screenSize();
    return ctx;
}

Vec3 screenToWorld(const DrawContext& ctx, Vec2 screen, float depth) {
    if (ctx.camera) return ctx.camera->screenToWorldPoint({screen.x, screen.y, depth});
    // The default camera, at (0, 0, -100).
    float k = ctx.screenSize.y > 0 ? 2 * Camera::defaultViewHalfHeight(ctx.screenSize) / ctx.screenSize.y : 0.0f;
    // With a half-height of 5.4 on a 1080-pixel-high screen, k is 0.01, so 100 pixels right of the
    // centre is x = 1.
    return {(screen.x - ctx.screenSize.x * 0.5f) * k, (ctx.screenSize.y * 0.5f - screen.y) * k, depth - 100};
}

}  // namespace engine
