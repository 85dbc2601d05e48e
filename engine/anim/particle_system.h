#pragma once
// A particle system simulated in the engine: particles are born at the object's origin (a burst
// when a cycle starts, then `rate` a second), fly out within the spread around the object's local
// up direction, fall with gravity, fade, and die after their lifetime. Positions, speeds, sizes and
// gravity are in the object's local units (canvas units under a canvas), so moving the object
// carries its particles with it. Random values come from the world's generator.
//
// Scene file form:
//   {"type": "ParticleSystem", "sprite": "sprites/fx/petal.svg", "startLifetime": [0.8, 1.2],
//    "startSpeed": [300, 500], "startSize": 40, "startColor": "#ffffff", "gravity": 600,
//    "rate": 0, "burstCount": 20, "duration": 1, "loop": false, "playOnAwake": false,
//    "spreadAngle": 360, "fadeOut": true, "maxParticles": 1000}
// Ranges take one number or [min, max].
#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/draw_list.h"

namespace engine {

// A value drawn uniformly between min and max.
struct FloatRange {
    float min = 0, max = 0;
    float pick(Random& random) const { return min == max ? min : random.range(std::min(min, max), std::max(min, max)); }
};

template <>
struct Codec<FloatRange> {
    static void read(const json& j, FloatRange& v, LoadContext& ctx, const std::string& p);
};

class ParticleSystem : public Component, public Drawable {
    COOKLING_COMPONENT(ParticleSystem, Component)
    static void reflect(Reflector<ParticleSystem>& r);

    // Editor fields.
    SpritePtr sprite;                 // none: plain squares of the start colour
    FloatRange startLifetime{1, 1};   // seconds
    FloatRange startSpeed{100, 100};  // units a second
    FloatRange startSize{20, 20};     // units, the side of the square
    Color startColor;
    float gravity = 0;         // units a second squared, towards local -y
    float rate = 0;            // particles a second while a cycle runs
    int burstCount = 0;        // particles at the start of each cycle
    float duration = 1;        // seconds of one cycle
    bool loop = false;         // cycles repeat until Stop()
    bool playOnAwake = false;  // plays each time the system becomes enabled and active
    float spreadAngle = 360;   // degrees, centred on local up
    bool fadeOut = true;       // alpha falls linearly to 0 over each particle's life
    int maxParticles = 1000;   // births beyond this many living particles are dropped

    struct Particle {
        Vec3 position;  // local
        Vec3 velocity;
        float size;
        float age;
        float lifetime;
    };

    // Starts a cycle from its beginning (with its burst), also when already playing.
    void Play();
    // Stops emitting; the living particles live out their lives.
    void Stop();
    // Stops emitting and removes every particle.
    void Clear();
    // Emits n particles now, playing or not.
    void Emit(int n);

    // True from Play() until Stop(), or, without loop, until the cycle has ended and its last
    // particle has died.
    bool isPlaying() const { return emitting_ || (playing_ && !particles_.empty()); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's alpha multiplier at its age (1 without fadeOut).
    float fadeOf(const Particle& p) const;

    void onEnabled() override;
    void update() override;
    void draw(DrawList& out, const DrawContext& ctx) const override;

    // Advances the simulation by dt seconds (update() does this with the frame time).
    void simulate(float dt);

private:
    std::vector<Particle> particles_;
    bool playing_ = false;   // Play() was called and the system has not ended
    bool emitting_ = false;  // a cycle runs
    float cycleTime_ = 0;
    float toEmit_ = 0;  // fractional births carried between frames
};

}  // namespace engine
