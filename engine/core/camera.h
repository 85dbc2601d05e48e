#pragma once
// An orthographic camera. The main camera is the object named "Main Camera": half-height 5.4 world
// units, looking along +z from z = -100, so the canvas plane (z = 0) lies 100 units in front of it.
// Screen points are pixels from the top-left corner, y down, with z the distance in front of the camera.
#include "engine/core/component.h"

namespace engine {

class Camera : public Component {
    COOKLING_COMPONENT(Camera, Component)
    static void reflect(Reflector<Camera>& r);

    float orthographicSize = 5.4f;  // half the visible height in world units

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    // The camera of the object named "Main Camera", or null.
    static Camera* main();
};

}  // namespace engine
