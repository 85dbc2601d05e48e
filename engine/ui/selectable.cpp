#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Selectable)

void Selectable::reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("colorTint", &Selectable::colorTint)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && groups_.allows(object()); }

void Selectable::onPointerDown(const PointerEvent&) { pressed_ = true; }
void Selectable::onPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::update() {
    Graphic* g = targetGraphic.get();
    if (!g || !colorTint) return;
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::onDisabled() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get(); g && colorTint) g->tint = normalColor;
}

}  // namespace engine
