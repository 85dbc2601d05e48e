#pragma once
// Base of the controls the pointer operates (buttons, sliders, toggles). A control reacts while
// it is enabled and active, `interactable`, and every fade group above it is interactable. With
// colorTint on it tints its target graphic (by default the graphic on its own object): pressed
// while the pointer is down on it, disabled while it cannot react.
#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    COOKLING_COMPONENT(Selectable, Component)
    static void reflect(Reflector<Selectable>& r);

    bool interactable = true;
    bool colorTint = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void SetInteractable(bool on) { interactable = on; }
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    void awake() override;
    void update() override;  // applies the tint
    void onDisabled() override;

private:
    // What update() reads each frame lies together, in as few cache lines as it can: a scene of
    // many thousands of controls waits on memory for each line.
    bool pressed_ = false;
    // The tint last written, and where: a still control leaves its graphic untouched.
    bool tinted_ = false;
    Color tint_;
    Ref<Graphic> tintedGraphic_;
    mutable InteractionCache groups_;
};

}  // namespace engine
