/*
 * Button clicks and on/off changes pass from the engine's controls through these wrappers to
 * events that other code can listen to.
 */
#include "orvane/ui/ui_components.h"

namespace Orvane::UI::Api {

COOKLING_DEFINE_COMPONENT(UIComponent)
COOKLING_DEFINE_COMPONENT(ButtonBase)
COOKLING_DEFINE_COMPONENT(ImageBase)
COOKLING_DEFINE_COMPONENT(TextBase)
COOKLING_DEFINE_COMPONENT(ToggleBase)

void UIComponent::SetState(bool state) {
    _state = state;
    // The state is stored first, so code run by the enable or disable step already reads the new
    // value.
    setEnabled(state);
    OnStateChanged.Raise(_state);
}

void ButtonBase::awake() { _button = getComponent<engine::Button>(); }

void ButtonBase::onEnabled() {
    if (_onClickListener) return;  // already listening
    _onClickListener = _button->onClick.addListener([this](const engine::Arg&) { OnClick(); });
    _raiseListener = _button->onClick.addListener([this](const engine::Arg&) { OnClickedEvent.Raise(); });
}

void ButtonBase::onDisabled() {
    if (engine::Button* b = _button.get()) {
        b->onClick.removeListener(_onClickListener);
        b->onClick.removeListener(_raiseListener);
    }
    // Zero lets the next enable subscribe again, since onEnabled returns early on a nonzero id.
    _onClickListener = _raiseListener = 0;
}

void ButtonBase::Click() {
    OnClick();
    OnClickedEvent.Raise();
}

}  // namespace Orvane::UI::Api
