#pragma once
// A side-to-side wobble that says "not now" without words: the object leans over at once, swings
// back and forth, fading out, and ends exactly where it started. Added to an object on demand.
#include "engine/core/component.h"

class Wiggle : public engine::Component {
    COOKLING_COMPONENT(Wiggle, engine::Component)
    static void reflect(engine::Reflector<Wiggle>& r);

    float degrees = 15;    // widest turn, at the very start
    float seconds = 0.6f;  // length of the whole wobble
    int swings = 3;        // back-and-forth swings in that time
    // While set, the wobble keeps to its first, widest swing (the finger is still on the item);
    // once cleared it fades out as usual.
    bool sustained = false;

    // Starts the wobble (again, from the rest pose when one is running).
    void Play();
    bool playing() const { return time_ >= 0; }

    void update() override;
    void onDisabled() override;

private:
    void pose();  // the turn for the time so far
    void rest();
    float time_ = -1;
    engine::Vec3 rest_{};  // local rotation in degrees at the start
};
