#pragma once
// A gentle side-to-side wobble that says "not now" without words: the object turns a few degrees
// back and forth, fading out, and ends exactly where it started. Added to an object on demand.
#include "engine/core/component.h"

class Wiggle : public engine::Component {
    COOKLING_COMPONENT(Wiggle, engine::Component)
    static void reflect(engine::Reflector<Wiggle>& r);

    float degrees = 9;      // widest turn
    float seconds = 0.45f;  // length of the whole wobble
    int swings = 3;         // back-and-forth swings in that time

    // Starts the wobble (again, from the rest pose when one is running).
    void Play();
    bool playing() const { return time_ >= 0; }

    void update() override;
    void onDisabled() override;

private:
    void rest();
    float time_ = -1;
    engine::Vec3 rest_{};  // local rotation in degrees at the start
};
