#pragma once
// Frame time of the current world.

namespace engine {

struct TimeState {
    float deltaTime = 0;  // game time of the last frame (scaled)
    float unscaledDeltaTime = 0;
    double time = 0;          // game time since start (scaled)
    double unscaledTime = 0;  // time since start, not affected by timeScale
    float timeScale = 1;
    long frameCount = 0;
    float fixedStep = 0;  // > 0: every frame advances exactly this much (headless runs)
};

// Frame times are sums of float steps and fall a hair short of round values: a wait, delayed call
// or tween that ends exactly on a frame counts as ended on it when it is this close.
inline constexpr double kTimeSlack = 1e-5;

// The current world's time; valid while a world exists.
const TimeState& time();

}  // namespace engine
