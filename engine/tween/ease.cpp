#include "engine/tween/ease.h"

#include <cmath>

namespace engine::tween {

static_assert(static_cast<int>(EaseType::linear) == 21 && static_cast<int>(EaseType::spring) == 22);

namespace {

constexpr float kPi = 3.14159265358979f;

// The three shapes of a curve given by its ease-in form: in, out (mirrored) and in-out.
enum class Shape { In, Out, InOut };

template <class In>
float shaped(Shape s, float t, In in) {
    switch (s) {
    case Shape::In:
        return in(t);
    case Shape::Out:
        return 1 - in(1 - t);
    case Shape::InOut:
        return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
    return t;
}

float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Damped cosine that reaches the end at 20 % of the time, overshoots by about 12 % at 40 %, dips
// below by under 1 % at 80 % and lands exactly at the end with no speed left.
float springCurve(float t) { return 1 - (1 - t) * std::exp(-4 * t) * std::cos(2.5f * kPi * t); }

}  // namespace

float ease(EaseType type, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    const int i = static_cast<int>(type);
    if (type == EaseType::linear) return t;
    if (type == EaseType::spring) return springCurve(t);
    if (i < 0 || i >= kEaseTypeCount) return t;

    // Families of three (in, out, in-out): 0..20 before linear, 23..31 after spring.
    const int family = i < 21 ? i / 3 : 7 + (i - 23) / 3;
    const Shape shape = static_cast<Shape>(i < 21 ? i % 3 : (i - 23) % 3);
    switch (family) {
    case 0:
        return shaped(shape, t, [](float x) { return x * x; });
    case 1:
        return shaped(shape, t, [](float x) { return x * x * x; });
    case 2:
        return shaped(shape, t, [](float x) { return x * x * x * x; });
    case 3:
        return shaped(shape, t, [](float x) { return x * x * x * x * x; });
    case 4:
        return shaped(shape, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
    case 5:
        return shaped(shape, t, [](float x) { return x <= 0 ? 0 : std::exp2(10 * x - 10); });
    case 6:
        return shaped(shape, t, [](float x) { return 1 - std::sqrt(std::fmax(0.0f, 1 - x * x)); });
    case 7:
        return shaped(shape, t, [](float x) { return 1 - bounceOut(1 - x); });
    case 8:
        return shaped(shape, t, [](float x) {
            constexpr float c = 1.70158f;
            return x * x * ((c + 1) * x - c);
        });
    default:
        return shaped(shape, t, [](float x) {
            if (x <= 0 || x >= 1) return x <= 0 ? 0.0f : 1.0f;
            return -std::exp2(10 * x - 10) * std::sin((10 * x - 10.75f) * (2 * kPi / 3));
        });
    }
}

}  // namespace engine::tween
