#pragma once
// The hand on a control a step waits for the child to tap (the fire under the pot, the closed
// oven door) when the step itself shows no hint until then: from the control's first frame the
// hand rests on it, so the autoplay and the idle re-hint see a tap asked for. The control's click
// event calls Tapped, which takes the hand away, unless the step has asked for something else
// meanwhile.
#include "engine/core/component.h"

class TapHint : public engine::Component {
    COOKLING_COMPONENT(TapHint, engine::Component)
    static void reflect(engine::Reflector<TapHint>& r);

    engine::ObjectRef HandAnim;

    void start() override;
    void Tapped();
};
