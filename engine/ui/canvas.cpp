/*
 * Sizes a UI root to the screen's shape and stands it before the main camera. size() derives the
 * canvas units, which safeInsets() and place() both build on, so the three agree for one screen.
 * awake() makes sure a layout rectangle exists, places the canvas and then lays out its tree.
 */
#include "engine/ui/canvas.h"

#include "engine/core/camera.h"
#include "engine/core/field_codecs.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Canvas)

void Canvas::reflect(Reflector<Canvas>& r) {
    r.field("referenceResolution", &Canvas::referenceResolution)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder);
}

// For a 1920 x 1080 reference, a 1024 x 768 screen is narrower, so the width stays 1920 and the
// height becomes 1440; a 2400 x 1080 screen gives 2400 x 1080.
Vec2 Canvas::size() const {
    Vec2 screen = world().screenSize();
    if (screen.y <= 0 || referenceResolution.y <= 0) return referenceResolution;
    // The reference rectangle fits: narrower screens keep its width, wider ones its height.
    if (screen.x * referenceResolution.y < referenceResolution.x * screen.y)
        return {referenceResolution.x, referenceResolution.x * screen.y / screen.x};
    return {referenceResolution.y * screen.x / screen.y, referenceResolution.y};
}

World::Insets Canvas::safeInsets() const {
    Vec2 screen = world().screenSize();
    if (screen.x <= 0) return {};
    // One factor serves both axes because size() has the screen's proportions: a 1200 x 540 screen
    // gives a 2400 x 1080 canvas, so a 40 pixel inset becomes 80 units.
    float k = size().x / screen.x;  // canvas units a pixel
    World::Insets px = world().safeArea();
    return {px.left * k, px.top * k, px.right * k, px.bottom * k};
}

bool Canvas::isRootCanvas() const {
    Object* parent = transform().parentPtr();
    return !parent || !parent->getComponent<RectTransform>();
}

void Canvas::place() const {
    if (!isRootCanvas()) return;
    const Camera* cam = world().mainCamera();
    Vec3 camPos = cam ? cam->transform().position() : Vec3{0, 0, -100};
    float halfHeight = cam ? cam->viewHalfHeight() : Camera::defaultViewHalfHeight(world().screenSize());
    Transform& t = transform();
    t.setRotation(Quat::identity());
    t.setPosition({camPos.x, camPos.y, camPos.z + planeDistance});
    // The canvas height fills the camera's view.
    float canvasHeight = size().y;
    float s = canvasHeight > 0 ? 2 * halfHeight / canvasHeight : 0.01f;
    // The local scale is divided by the parent's so that the resulting world scale is s; a zero
    // parent scale yields 0 instead of a division by zero.
    Vec3 parentScale = t.parentPtr() ? t.parentPtr()->transform().lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    t.setLocalScale({div(s, parentScale.x), div(s, parentScale.y), div(s, parentScale.z)});
}

void Canvas::awake() {
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) rt = &object().addComponent<RectTransform>();
    place();
    // Lay the whole tree out now, hidden parts too, so that start-up code reads true positions.
    rt->syncTree();
}

}  // namespace engine
