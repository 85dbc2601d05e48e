#pragma once
// The root of a UI tree. The canvas always holds its reference rectangle (1920 x 1080, the safe
// area that play elements keep to) and grows with the screen's shape: wider on 19.5:9 and 21:9,
// taller on 4:3. Anchors in its corners and on its edges keep their children in the screen
// corners, inside the safe area (clear of notches and rounded corners), and backgrounds
// stretched over it cover the whole screen (with Image fit Cover, undistorted). It
// sits on the plane planeDistance (100) world units in front of "Main Camera", scaled so that it
// fills the camera's view (100 canvas units per world unit with the default camera, which grows
// the same way). It is placed anew before every drawing and hit test.
//
// A canvas is a root canvas when its parent has no layout rectangle; canvases nested inside UI
// are laid out as ordinary rectangles. Root canvases are drawn in ascending sortingOrder, equal
// orders in hierarchy order (later on top).
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

class Canvas : public Component {
    COOKLING_COMPONENT(Canvas, Component)
    static void reflect(Reflector<Canvas>& r);

    Vec2 referenceResolution{1920, 1080};
    float planeDistance = 100;
    int sortingOrder = 0;

    // Canvas size in canvas units for the current screen.
    Vec2 size() const;
    // The screen's safe-area insets in canvas units.
    World::Insets safeInsets() const;
    bool isRootCanvas() const;
    // Places the canvas in front of the main camera (root canvases only).
    void place() const;

    void awake() override;  // adds the layout rectangle when missing, places and lays out the canvas
    void start() override { place(); }
};

}  // namespace engine
