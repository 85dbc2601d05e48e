/*
 * Forwards six kinds of pointer event to the scene events of the same kind. Each handler keeps no
 * state and passes this component's object as the argument, not the pointer event, so listeners
 * learn which object was touched but not where.
 */
#include "engine/ui/event_trigger.h"

#include "engine/core/field_codecs.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(EventTrigger)

void EventTrigger::reflect(Reflector<EventTrigger>& r) {
    r.field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("pointerClick", &EventTrigger::pointerClick)
        .field("beginDrag", &EventTrigger::beginDrag)
        .field("drag", &EventTrigger::drag)
        .field("endDrag", &EventTrigger::endDrag);
}

void EventTrigger::onPointerDown(const PointerEvent&) { pointerDown.invoke(objectRef()); }
void EventTrigger::onPointerUp(const PointerEvent&) { pointerUp.invoke(objectRef()); }
void EventTrigger::onPointerClick(const PointerEvent&) { pointerClick.invoke(objectRef()); }
void EventTrigger::onBeginDrag(const PointerEvent&) { beginDrag.invoke(objectRef()); }
void EventTrigger::onDrag(const PointerEvent&) { drag.invoke(objectRef()); }
void EventTrigger::onEndDrag(const PointerEvent&) { endDrag.invoke(objectRef()); }

}  // namespace engine
