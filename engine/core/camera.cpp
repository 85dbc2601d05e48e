/*
 * Converts between screen pixels and world units for an orthographic view. Both conversions go
 * through unitsPerPixel(), which is worked out from the current screen size on each call, so
 * nothing needs updating after a resize.
 */
#include "engine/core/camera.h"

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Camera)

void Camera::reflect(Reflector<Camera>& r) {
    r.field("orthographicSize", &Camera::orthographicSize).field("referenceAspect", &Camera::referenceAspect);
}

float Camera::heightGain(Vec2 screen, float referenceAspect) {
    if (screen.x <= 0 || screen.y <= 0 || referenceAspect <= 0) return 1;
    float aspect = screen.x / screen.y;
    // A 4:3 screen against 16:9 gives 1.778 / 1.333 = 1.333, so a half height of 5.4 becomes 7.2.
    return aspect < referenceAspect ? referenceAspect / aspect : 1;
}

float Camera::viewHalfHeight() const { return orthographicSize * heightGain(world().screenSize(), referenceAspect); }

float Camera::unitsPerPixel() const {
    Vec2 screen = world().screenSize();
    return screen.y > 0 ? 2.0f * viewHalfHeight() / screen.y : 0.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    Vec2 screen = world().screenSize();
    // On a 1920 x 1080 screen with the default fields k is 10.8 / 1080 = 0.01, so pixel (1920, 0)
    // becomes (9.6, 5.4).
    float k = unitsPerPixel();
    Vec3 local{(s.x - screen.x * 0.5f) * k, (screen.y * 0.5f - s.y) * k, s.z};
    // The camera looks along its own +z axis.
    return transform().transformPoint(
        local.scaled({1 / transform().lossyScale().x, 1 / transform().lossyScale().y, 1 / transform().lossyScale().z}));
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    Vec2 screen = world().screenSize();
    float k = unitsPerPixel();
    // Scaling here cancels the camera's own scale, as the division in screenToWorldPoint() does,
    // so it does not zoom the view.
    Vec3 local = transform().inverseTransformPoint(w).scaled(transform().lossyScale());
    if (k == 0) return {};
    return {local.x / k + screen.x * 0.5f, screen.y * 0.5f - local.y / k, local.z};
}

Camera* Camera::main() { return World::current().mainCamera(); }

}  // namespace engine
