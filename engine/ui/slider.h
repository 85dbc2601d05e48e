#pragma once
// A slider: a value between minValue and maxValue, set by pressing on the track or dragging the
// handle. Every change raises onValueChanged with the new value (a float) as its dynamic argument.
// The handle and fill rectangles (optional) follow the value through their anchors; the track is
// the handle's parent rectangle (else the fill's parent, else the slider's own).
#include "engine/core/scene_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

}  // namespace engine

COOKLING_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

namespace engine {

class Slider : public Selectable, public IDragHandler {
    COOKLING_COMPONENT(Slider, Selectable)
    static void reflect(Reflector<Slider>& r);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneEvent onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

    void awake() override;
    void onEnabled() override { updateVisuals(); }

private:
    float clampValue(float v) const;
    void updateVisuals();
    void followPointer(Vec2 screen);
    const RectTransform* track() const;
    float value_ = 0;
    float grabOffset_ = 0;  // along the track, so that grabbing the handle does not make it jump
};

}  // namespace engine
