/*
 * Turns pointer state and interactability into a colour on the target graphic. The pointer events
 * only set or clear a flag; update() then picks disabled, pressed or normal, in that order of
 * precedence, and writes to the graphic only when the choice or the target has changed.
 */
#include "engine/ui/selectable.h"

#include "engine/core/field_codecs.h"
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
    if (!colorTint) return;
    // Updating means live: active and enabled. Only the flag and the fade groups decide.
    const bool usable = interactable && groups_.allows(object());
    const Color tint = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
    // A tint that other code writes to the graphic therefore stays until the choice or the target
    // changes.
    if (tinted_ && tint == tint_ && targetGraphic.sameSlot(tintedGraphic_)) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->tint = tint;
    tinted_ = true;
    tint_ = tint;
    tintedGraphic_ = targetGraphic;
}

void Selectable::onDisabled() {
    pressed_ = false;
    // Forgetting the last tint makes the next update() write again, since the line below may have
    // recoloured the graphic.
    tinted_ = false;
    if (Graphic* g = targetGraphic.get(); g && colorTint) g->tint = normalColor;
}

}  // namespace engine
