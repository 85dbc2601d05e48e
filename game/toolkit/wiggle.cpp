/*
 * Play saves the rotation only when no wobble is running, update swings around that saved pose,
 * and rest restores it and marks the clock idle with -1.
 */
#include "game/toolkit/wiggle.h"

#include <cmath>
#include <numbers>

#include "engine/core/world.h"

COOKLING_DEFINE_COMPONENT(Wiggle)

void Wiggle::reflect(engine::Reflector<Wiggle>& r) {
    r.field("degrees", &Wiggle::degrees).field("seconds", &Wiggle::seconds).field("swings", &Wiggle::swings);
    r.method("Play", &Wiggle::Play);
}

void Wiggle::Play() {
    if (!playing()) rest_ = transform().localEulerAngles();
    time_ = 0;
}

void Wiggle::update() {
    if (!playing()) return;
    time_ += world().time().deltaTime;
    if (seconds <= 0 || time_ >= seconds) return rest();
    float k = time_ / seconds;
    // With the defaults, k = 1/12 puts the sine at 1, so the turn is 9 * 11/12 = 8.25 degrees.
    float angle = degrees * (1 - k) * std::sin(k * float(swings) * 2 * std::numbers::pi_v<float>);
    transform().setLocalEulerAngles({rest_.x, rest_.y, rest_.z + angle});
}

void Wiggle::onDisabled() {
    if (playing()) rest();
}

void Wiggle::rest() {
    transform().setLocalEulerAngles(rest_);
    time_ = -1;
}
