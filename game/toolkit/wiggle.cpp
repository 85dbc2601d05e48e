#include "game/toolkit/wiggle.h"

#include <cmath>
#include <numbers>

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"

COOKLING_DEFINE_COMPONENT(Wiggle)

void Wiggle::reflect(engine::Reflector<Wiggle>& r) {
    r.field("degrees", &Wiggle::degrees).field("seconds", &Wiggle::seconds).field("swings", &Wiggle::swings);
    r.method("Play", &Wiggle::Play);
}

void Wiggle::Play() {
    if (!playing()) rest_ = transform().localEulerAngles();
    time_ = 0;
    pose();  // turned in this very frame
}

void Wiggle::update() {
    if (!playing()) return;
    time_ += world().time().deltaTime;
    float swing = swings > 0 ? seconds / float(swings) : seconds;
    if (sustained && swing > 0)
        while (time_ >= swing) time_ -= swing;
    pose();
}

void Wiggle::pose() {
    if (seconds <= 0 || time_ >= seconds) return rest();
    float k = time_ / seconds;
    // Turned from the first frame (a wobble that starts from the rest pose is over before the eye
    // finds it), back to rest at the end.
    float angle = degrees * (1 - k) * std::cos(k * float(swings) * 2 * std::numbers::pi_v<float>);
    transform().setLocalEulerAngles({rest_.x, rest_.y, rest_.z + angle});
}

void Wiggle::onDisabled() {
    if (playing()) rest();
}

void Wiggle::rest() {
    transform().setLocalEulerAngles(rest_);
    time_ = -1;
}
