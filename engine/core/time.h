#pragma once
// Frame time of the current world.

namespace engine {

struct TimeState {
    float deltaTime = 0;          // game time of the last frame (scaled)
    float unscaledDeltaTime = 0;
    double time = 0;              // game time since start (scaled)
    double unscaledTime = 0;      // time since start, not affected by timeScale
    float timeScale = 1;
    long frameCount = 0;
    float fixedStep = 0;          // > 0: every frame advances exactly this much (headless runs)
};

// The current world's time; valid while a world exists.
const TimeState& time();

}  // namespace engine
