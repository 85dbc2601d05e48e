#pragma once
// The root of a UI tree. The canvas is 1080 units high (its reference height) and as wide as the
// screen's aspect makes it, so anchors in its corners keep their children in the screen corners
// on 16:9, 19.5:9 and 4:3 alike. It sits on the plane planeDistance (100) world units in front of
// "Main Camera", scaled so that its height fills the camera's view (0.01 for the default camera:
// 100 canvas units per world unit). It is placed anew before every drawing and hit test.
//
// A canvas is a root canvas when its parent has no layout rectangle; canvases nested inside UI
// are laid out as ordinary rectangles. Root canvases are drawn in ascending sortingOrder, equal
// orders in hierarchy order (later on top).
#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
    COOKLING_COMPONENT(Canvas, Component)
    static void reflect(Reflector<Canvas>& r);

    Vec2 referenceResolution{1920, 1080};
    float planeDistance = 100;
    int sortingOrder = 0;

    // Canvas size in canvas units for the current screen.
    Vec2 size() const;
    bool isRootCanvas() const;
    // Places the canvas in front of the main camera (root canvases only).
    void place() const;

    void awake() override;  // adds the layout rectangle when missing, places and lays out the canvas
    void start() override { place(); }
};

}  // namespace engine
