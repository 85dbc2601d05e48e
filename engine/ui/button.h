#pragma once
// A button: raises onClick when clicked (pressed and released on it without a drag) while it can
// react (see Selectable).
#include "engine/core/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    COOKLING_COMPONENT(Button, Selectable)
    static void reflect(Reflector<Button>& r);

    SceneEvent onClick;

    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
