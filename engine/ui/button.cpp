/*
 * Turns a pointer click into onClick, and drops the click when IsInteractable() says no.
 */
#include "engine/ui/button.h"

#include "engine/core/field_codecs.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Button)

void Button::reflect(Reflector<Button>& r) { r.field("onClick", &Button::onClick); }

void Button::onPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.invoke();
}

}  // namespace engine
