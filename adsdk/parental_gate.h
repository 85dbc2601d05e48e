#pragma once
// The parental gate: a task in words that a grown-up reads and a child who cannot read yet does
// not pass. Each time it opens, `keys` (its children, each with a Text label) show digits drawn
// at random from 1 to 9 at random places in their area, and `task` names two of them in words:
// "hold the seven, then the two". Each must be held for `holdSeconds` while `fill` fills up.
//
// Anything else is a wrong answer and closes the gate: a press on another key, or on the
// backdrop around the panel, letting go of a key before its time, pressing the first key again.
// So taps never pass, nor does holding the first thing a finger lands on (the task always wants
// a second, different key after it). Presses on the panel between the keys do nothing.
//
// The gate closes itself (its object goes inactive) and then raises onPassed or onFailed. It
// draws its digits and places them from the world's random generator, so a seeded run is
// repeatable.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/core/scene_event.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace adsdk {

class ParentalGate : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    COOKLING_COMPONENT(ParentalGate, engine::Component)
    static void reflect(engine::Reflector<ParentalGate>& r);

    float holdSeconds = 1.5f;
    engine::Ref<engine::Text> task;
    engine::ObjectRef keys;           // the key buttons are its children; their area is its layout rectangle
    engine::ObjectRef panel;          // presses on it (between the keys) are neither right nor wrong
    engine::Ref<engine::Image> fill;  // how far the key now held is
    engine::ObjectRef closeButton;    // calls Cancel: the way back to the game for whoever came by mistake
    engine::SceneEvent onPassed;
    engine::SceneEvent onFailed;

    // The digits the task asks for, in order, and the digit each key shows (for tests and tools).
    const std::vector<int>& answer() const { return answer_; }
    int digitOn(const engine::Object& key) const;
    // The key that shows `digit`, or none.
    engine::ObjectRef keyFor(int digit) const;

    // A wrong answer without a press (the gate's close button): closes the gate, not passed.
    void Cancel() { finish(false); }

    void onEnabled() override;
    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void update() override;

    // "seven" for 7 (1 to 9).
    static std::string digitWord(int digit);

private:
    void deal();
    void finish(bool passed);
    void showProgress(float share);
    engine::ObjectRef keyAbove(const engine::ObjectRef& hit) const;

    std::vector<int> answer_;    // two different digits
    size_t step_ = 0;            // keys of the answer held long enough so far
    engine::ObjectRef holding_;  // the right key, pressed and not yet long enough
    float held_ = 0;
};

}  // namespace adsdk
