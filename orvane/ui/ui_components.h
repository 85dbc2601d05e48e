#pragma once
// Wrappers around the engine's UI controls with a common on/off state: the state is the
// wrapper's own enabled flag, and changes are announced through plain events. Each wrapper sits on
// the object of the control it wraps and finds it at creation.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "orvane/framework/event.h"

namespace Orvane::Common::Api {

class ITogglable {
public:
    virtual ~ITogglable() = default;
    Common::Event<bool> OnStateChanged;
    virtual bool State() const = 0;
    virtual void SetState(bool state) = 0;
    virtual void Toggle() = 0;
};

}  // namespace Orvane::Common::Api

namespace Orvane::UI::Api {

class IButton {
public:
    virtual ~IButton() = default;
    Common::Event<> OnClickedEvent;
    virtual engine::Ref<engine::Button> ButtonComponent() const = 0;
    virtual void Click() = 0;
};

class IImage {
public:
    virtual ~IImage() = default;
    Common::Event<const std::string&> OnValueChangedEvent;  // declared for screens; nothing raises it yet
    virtual engine::Ref<engine::Image> ImageComponent() const = 0;
    virtual void SetSprite(engine::SpritePtr sprite) = 0;
};

class IText {
public:
    virtual ~IText() = default;
    Common::Event<const std::string&> OnValueChangedEvent;  // declared for screens; nothing raises it yet
    virtual engine::Ref<engine::Text> TextComponent() const = 0;
    virtual void SetText(std::string text) = 0;
};

class IToggle {
public:
    virtual ~IToggle() = default;
    Common::Event<bool> OnValueChangedEvent;
    virtual engine::Ref<engine::Toggle> ToggleComponent() const = 0;
};

// The state starts false whatever the enabled flag is, and changes only through SetState/Toggle.
class UIComponent : public engine::Component, public Common::Api::ITogglable {
    COOKLING_COMPONENT(UIComponent, engine::Component)
    bool State() const override { return _state; }
    // Stores the state, makes it the enabled flag (running the enable or disable step) and
    // announces it, also when it did not change.
    void SetState(bool state) override;
    void Toggle() override { SetState(!State()); }

protected:
    UIComponent() = default;

private:
    bool _state = false;
};

// While enabled, the button control's clicks call OnClick and raise OnClickedEvent; Click() does
// both whatever the state, without passing through the control.
class ButtonBase : public UIComponent, public IButton {
    COOKLING_COMPONENT(ButtonBase, UIComponent)
    engine::Ref<engine::Button> ButtonComponent() const override { return _button; }
    void Click() override;

protected:
    void awake() override;
    void onEnabled() override;
    void onDisabled() override;
    virtual void OnClick() = 0;

private:
    engine::Ref<engine::Button> _button;
    int _onClickListener = 0, _raiseListener = 0;  // ids on the control's click event, 0 when none
};

class ImageBase : public UIComponent, public IImage {
    COOKLING_COMPONENT(ImageBase, UIComponent)
    engine::Ref<engine::Image> ImageComponent() const override { return _image; }
    void SetSprite(engine::SpritePtr sprite) override { _image->sprite = std::move(sprite); }

protected:
    ImageBase() = default;
    void awake() override { _image = getComponent<engine::Image>(); }

private:
    engine::Ref<engine::Image> _image;
};

class TextBase : public UIComponent, public IText {
    COOKLING_COMPONENT(TextBase, UIComponent)
    TextBase() = default;
    engine::Ref<engine::Text> TextComponent() const override { return _text; }
    void SetText(std::string text) override { _text->SetText(std::move(text)); }

protected:
    void awake() override { _text = getComponent<engine::Text>(); }

private:
    engine::Ref<engine::Text> _text;
};

// The toggle control is not connected by the wrapper: a scene wires the control's change event
// to a subclass's published "OnValueChanged" method.
class ToggleBase : public UIComponent, public IToggle {
    COOKLING_COMPONENT(ToggleBase, UIComponent)
    engine::Ref<engine::Toggle> ToggleComponent() const override { return _toggle; }

protected:
    void awake() override { _toggle = getComponent<engine::Toggle>(); }
    void onEnabled() override {}
    void onDisabled() override {}
    virtual void OnValueChanged(bool isOn) = 0;
    void RaiseValueChanged(bool value) { OnValueChangedEvent.Raise(value); }

private:
    engine::Ref<engine::Toggle> _toggle;
};

}  // namespace Orvane::UI::Api
