#pragma once
// Pointer event interfaces. A component that implements one receives that kind of event when the
// pointer acts on its object (or, for drags, on the object where the drag began).
// Screen positions are in pixels, origin at the top-left corner, y down.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // current screen position
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event
    ObjectRef pressed;   // object under the pointer when it went down
    bool dragging = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};

}  // namespace engine
