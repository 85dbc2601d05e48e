#pragma once
// An orthographic camera. The main camera is the object named "Main Camera": half-height 5.4 world
// units, looking along +z from z = -100, so the canvas plane (z = 0) lies 100 units in front of it.
// On a screen narrower than referenceAspect (a 4:3 tablet against the 16:9 the scenes are made
// for) it shows more height instead of losing the sides, so the reference width stays in view on
// every screen shape; wider screens show more at the sides.
// Screen points are pixels from the top-left corner, y down, with z the distance in front of the camera.
#include "engine/core/component.h"

namespace engine {

class Camera : public Component {
    COOKLING_COMPONENT(Camera, Component)
    static void reflect(Reflector<Camera>& r);

    float orthographicSize = 5.4f;      // half the visible height in world units, at referenceAspect or wider
    float referenceAspect = 16.0f / 9;  // the narrowest view shown whole

    // Half the visible height on the current screen.
    float viewHalfHeight() const;
    // How much taller than at `referenceAspect` a view of that aspect is on `screen` (1 or more).
    static float heightGain(Vec2 screen, float referenceAspect);
    // Half the visible height of the default camera (a scene without "Main Camera") on `screen`.
    static float defaultViewHalfHeight(Vec2 screen) { return 5.4f * heightGain(screen, 16.0f / 9); }

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    // The current world's main camera (World::mainCamera), or null.
    static Camera* main();
};

}  // namespace engine
