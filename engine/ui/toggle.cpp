/*
 * Flips a boolean on click and shows it through the render alpha of a graphic, which stays in
 * place but is drawn at alpha 0 when off.
 */
#include "engine/ui/toggle.h"

#include "engine/core/field_codecs.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Toggle)

void Toggle::reflect(Reflector<Toggle>& r) {
    r.field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic are updated before the event, so listeners see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    updateGraphic();
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

void Toggle::updateGraphic() {
    if (Graphic* g = graphic.get()) g->setRenderAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace engine
