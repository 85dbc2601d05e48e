#pragma once
// Easing curves: maps the fraction of a tween's time that has passed (0..1) to the fraction of the
// way from start to end. Every curve starts at exactly 0 and ends at exactly 1; some overshoot in
// between (back, elastic, spring).
#include "engine/core/reflection.h"

namespace engine::tween {

// The members' numbers are part of the interface (game code and scene files pass them).
enum class EaseType {
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,  // 21
    spring,  // 22: grows past the end, swings back and settles (about 12 % overshoot)
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};
inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::easeInOutElastic) + 1;

// The eased fraction for time fraction t; t is clamped to 0..1.
float ease(EaseType type, float t);

}  // namespace engine::tween

// Names in member order: scene files may write "linear" instead of 21.
COOKLING_ENUM_NAMES(engine::tween::EaseType, "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic",
                    "easeOutCubic", "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
                    "easeOutQuint", "easeInOutQuint", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo",
                    "easeOutExpo", "easeInOutExpo", "easeInCirc", "easeOutCirc", "easeInOutCirc", "linear", "spring",
                    "easeInBounce", "easeOutBounce", "easeInOutBounce", "easeInBack", "easeOutBack", "easeInOutBack",
                    "easeInElastic", "easeOutElastic", "easeInOutElastic")
