#pragma once
// Receives every kind of pointer event on its object and raises the scene event configured for
// that kind, with the object as the dynamic argument. A game component may derive from it and
// override the handlers (calling the base to keep the scene events).
//
// Like every handler of every kind, it takes those events for itself: they do not go on to its
// parent objects.
#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/core/scene_event.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    COOKLING_COMPONENT(EventTrigger, Component)
    static void reflect(Reflector<EventTrigger>& r);

    SceneEvent pointerDown;
    SceneEvent pointerUp;
    SceneEvent pointerClick;
    SceneEvent beginDrag;
    SceneEvent drag;
    SceneEvent endDrag;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
};

}  // namespace engine
