#include "game/toolkit/custom_button.h"

#include <cmath>

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"

COOKLING_DEFINE_COMPONENT(CustomButton)

void CustomButton::reflect(engine::Reflector<CustomButton>& r) {
    r.field("Pulsate", &CustomButton::Pulsate)
        .field("pulseScale", &CustomButton::pulseScale)
        .field("speed", &CustomButton::speed)
        .field("startScale", &CustomButton::startScale)
        .field("OnClick", &CustomButton::OnClick)
        .field("isClicked", &CustomButton::isClicked);
}

void CustomButton::update() {
    canvasGrp = getComponent<engine::CanvasGroup>();
    isEnabled = !canvasGrp || canvasGrp->interactable;
    if (!Pulsate || isClicked || !isEnabled) return;  // keeps the scale of the last pulsing frame
    // Real time, so the pulse goes on while the game is paused by the time scale.
    double k = std::cos(world().time().unscaledTime * speed);
    auto axis = [&](float s) { return static_cast<float>(s + k * pulseScale); };
    transform().setLocalScale({axis(startScale.x), axis(startScale.y), axis(startScale.z)});
}

void CustomButton::onPointerClick(const engine::PointerEvent&) {
    if (OnClick.persistentCount() > 0) OnClick.invoke(objectRef());
}
