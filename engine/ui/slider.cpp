/*
 * Converts between a pointer position, a fraction of the track and a value in the slider's range.
 * Presses and drags go through followPointer() to setValue(), which clamps, stores, moves the fill
 * and handle anchors and then raises the event. Loading and SetValueWithoutNotify() change the
 * value without the event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"
#include "engine/ui/screen.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Slider)

void Slider::reflect(Reflector<Slider>& r) {
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::setValue);
}

namespace {
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
bool horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
float& axisOf(Vec2& v, bool x) { return x ? v.x : v.y; }
}  // namespace

float Slider::clampValue(float v) const {
    // The limits are sorted first because std::clamp needs low <= high, and minValue may be the
    // larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // A value that is no number (a damaged setting) would reach the layout as one: the minimum.
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float c = clampValue(v);
    // An unchanged value ends here, so a drag within one whole-number step raises no repeated
    // events.
    if (c == value_) return;
    // Stored before the event, so a listener that reads value() gets the new one.
    value_ = c;
    updateVisuals();
    onValueChanged.invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A descending range works too: from 10 to
    // 0, the value 2 gives (2 - 10) / (0 - 10) = 0.8.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::awake() {
    Selectable::awake();
    value_ = clampValue(value_);
}

// Only the anchors on the slider's axis change; the other axis keeps its own. At t = 0.25,
// LeftToRight fills 0 to 0.25 with the handle at 0.25, and RightToLeft fills 0.75 to 1 with the
// handle at 0.75.
void Slider::updateVisuals() {
    bool x = horizontal(direction);
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        axisOf(lo, x) = reversed(direction) ? 1 - t : 0;
        axisOf(hi, x) = reversed(direction) ? 1 : t;
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        axisOf(lo, x) = axisOf(hi, x) = reversed(direction) ? 1 - t : t;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

const RectTransform* Slider::track() const {
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
        if (const RectTransform* rt = part->get())
            if (Object* parent = rt->transform().parentPtr())
                if (const RectTransform* prt = parent->getComponent<RectTransform>()) return prt;
    return getComponent<RectTransform>();
}

namespace {
// The pointer in the track's local units, along the slider's axis.
float alongTrack(const RectTransform& track, Vec2 screen, bool x) {
    DrawContext ctx = screenContext(track.world());
    Vec3 local = track.transform().inverseTransformPoint(screenToWorld(ctx, screen));
    return x ? local.x : local.y;
}
}  // namespace

void Slider::followPointer(Vec2 screen) {
    const RectTransform* tr = track();
    if (!tr) return;
    bool x = horizontal(direction);
    Rect r = tr->rect();
    float length = x ? r.width : r.height;
    if (length <= 0) return;
    // With a track 200 wide and a centred pivot, r.x is -100, so a pointer at local 50 with no
    // grab offset gives (50 + 100) / 200 = 0.75.
    float t = (alongTrack(*tr, screen, x) - grabOffset_ - (x ? r.x : r.y)) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    setNormalizedValue(reversed(direction) ? 1 - t : t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (!IsInteractable()) return;
    // Cleared so that a press on the track is not shifted by an earlier grab of the handle.
    grabOffset_ = 0;
    const RectTransform* handle = handleRect.get();
    const RectTransform* tr = track();
    bool onHandle = false;
    // Walks up the parents, so a press on a child of the handle counts as the handle.
    for (Object* o = e.pressed.get(); o && handle; o = o->transform().parentPtr()) onHandle |= o == &handle->object();
    if (onHandle && tr) {
        // Grabbing the handle keeps the value where it is; pressing the track jumps to the pointer.
        bool x = horizontal(direction);
        Rect hr = handle->rect();
        Vec3 centre = tr->transform().inverseTransformPoint(
            handle->transform().transformPoint({hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f, 0}));
        // Measured from the handle's centre in track units; followPointer() subtracts it during
        // the drag.
        grabOffset_ = alongTrack(*tr, e.position, x) - (x ? centre.x : centre.y);
        return;
    }
    followPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (IsInteractable()) followPointer(e.position);
}

}  // namespace engine
