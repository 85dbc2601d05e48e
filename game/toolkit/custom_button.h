#pragma once
// A button that pulses gently while it can be pressed and relays a click to a scene event.
// "Pressable" means: no fade group on its object, or an interactable one. The click is relayed
// whether or not the button pulses.
#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/core/scene_event.h"
#include "engine/ui/canvas_group.h"

class CustomButton : public engine::Component, public engine::IPointerClickHandler {
    COOKLING_COMPONENT(CustomButton, engine::Component)
    static void reflect(engine::Reflector<CustomButton>& r);

    bool Pulsate = true;
    float pulseScale = 0.1f;  // added to and taken from each scale axis
    float speed = 4.0f;       // radians a second of the pulse
    engine::Vec3 startScale{1, 1, 1};
    engine::SceneEvent OnClick;
    bool isClicked = false;  // while true the button rests; only the scene sets it
    bool isEnabled = false;  // recomputed every frame
    engine::Ref<engine::CanvasGroup> canvasGrp;

    void update() override;
    void onPointerClick(const engine::PointerEvent& e) override;
};
