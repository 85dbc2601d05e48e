#pragma once
// A toggle: each click flips isOn (while it can react, see Selectable) and raises onValueChanged
// with the new state (a bool) as its dynamic argument. Its graphic (the check mark, optional) is
// shown while on.
#include "engine/core/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
    COOKLING_COMPONENT(Toggle, Selectable)
    static void reflect(Reflector<Toggle>& r);

    Ref<Graphic> graphic;
    SceneEvent onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void onPointerClick(const PointerEvent& e) override;
    void onEnabled() override { updateGraphic(); }

private:
    void updateGraphic();
    bool isOn_ = false;
};

}  // namespace engine
