/*
 * Simulates particles in the object's local space and draws each as a coloured or textured quad.
 * Play starts a cycle with a burst; every step then ages, moves and removes particles before it
 * emits new ones. emitting_ covers the running cycle, while playing_ lasts until the remaining
 * particles are gone too.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"

namespace engine {

void Codec<FloatRange>::read(const json& j, FloatRange& v, LoadContext& ctx, const std::string& p) {
    if (j.is_number()) {
        v.min = v.max = readAs<float>(j, ctx, p);
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        const float a = readAs<float>(j[0], ctx, p + "[0]"), b = readAs<float>(j[1], ctx, p + "[1]");
        // The ends may come in either order: [5, 2] is stored as 2 to 5.
        v.min = std::min(a, b);
        v.max = std::max(a, b);
    } else {
        ctx.fail(p, "a number or a range [min, max]");
    }
}

COOKLING_DEFINE_COMPONENT(ParticleSystem)

void ParticleSystem::reflect(Reflector<ParticleSystem>& r) {
    r.field("sprite", &ParticleSystem::sprite)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("rate", &ParticleSystem::rate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Clear", &ParticleSystem::Clear)
        .method("Emit", &ParticleSystem::Emit);
}

// Restarts the cycle and drops any carried fraction of a birth, but particles already alive stay
// and count towards the limit.
void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    toEmit_ = 0;
    Emit(burstCount);
}

// playing_ stays set here; simulate clears it once the last particle has died.
void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
    emitting_ = playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int n) {
    // With 990 alive and a limit of 1000, a request for 20 emits 10. A full system or a negative n
    // emits nothing.
    n = std::min(n, maxParticles - particleCount());
    if (n <= 0) return;
    constexpr float kRadians = 3.14159265358979f / 180;
    Random& random = world().random();
    float half = std::abs(spreadAngle) * 0.5f;
    for (int i = 0; i < n; ++i) {
        // 90 degrees is local up, so a spread of 60 gives directions from 60 to 120 degrees, and
        // 360 covers the full circle.
        float angle = (90 + random.range(-half, half)) * kRadians;
        float speed = startSpeed.pick(random);
        particles_.push_back({{},
                              {std::cos(angle) * speed, std::sin(angle) * speed, 0},
                              startSize.pick(random),
                              0,
                              startLifetime.pick(random)});
    }
}

float ParticleSystem::fadeOf(const Particle& p) const {
    if (!fadeOut) return 1;
    // Avoids dividing by a zero lifetime.
    if (p.lifetime <= 0) return 0;
    return std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
}

void ParticleSystem::onEnabled() {
    if (playOnAwake) Play();
}

void ParticleSystem::update() { simulate(world().time().deltaTime); }

// Frame times add up with rounding: sixty steps of 1/60 s must make a whole second of life.
constexpr float kTimeEpsilon = 1e-4f;

void ParticleSystem::simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // The velocity changes before the position uses it, so gravity already acts on the
        // particle's movement in its first step.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Removal precedes emission, so the freed places are available to this step's births, which
    // are themselves not aged until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - kTimeEpsilon; });

    if (emitting_) {
        float before = cycleTime_;
        cycleTime_ += dt;
        // A cycle that ends within this step emits only for the part of the step inside it.
        float inside = loop ? dt : std::clamp(duration - before, 0.0f, dt);
        // Fractions carry over: at rate 90 and 1/60 s steps, 1.5 births are due, so one is emitted
        // and 0.5 waits, and the next step emits two.
        toEmit_ += rate * inside;
        int births = static_cast<int>(toEmit_ + kTimeEpsilon);
        toEmit_ -= births;
        Emit(births);
        // A long step can end several cycles: with duration 0.5 and a step of 1.2 from the start,
        // two bursts follow and 0.2 remains. A duration of 0 takes the other branch even when
        // looping, because subtracting it would never end the loop.
        while (emitting_ && cycleTime_ >= duration - kTimeEpsilon) {
            if (loop && duration > 0) {
                cycleTime_ -= duration;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::draw(DrawList& out, const DrawContext& ctx) const {
    if (particles_.empty()) return;
    // Local -> screen is affine (transforms and the orthographic camera are), so three points fix it.
    const Transform& t = transform();
    Vec2 origin = ctx.toScreen(t.transformPoint({0, 0, 0}));
    // ax and ay are the screen steps for one local unit along x and y, so the object's scale and
    // rotation reach the quads without a transform call per corner.
    Vec2 ax = ctx.toScreen(t.transformPoint({1, 0, 0})) - origin;
    Vec2 ay = ctx.toScreen(t.transformPoint({0, 1, 0})) - origin;
    auto screen = [&](float x, float y) { return origin + ax * x + ay * y; };
    for (const Particle& p : particles_) {
        Color c = startColor;
        c.a *= fadeOf(p) * ctx.alpha;
        if (c.a <= 0) continue;
        float h = p.size * 0.5f;
        float x = p.position.x, y = p.position.y;
        DrawCommand cmd;
        cmd.kind = sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
        cmd.sprite = sprite;
        // Corners go from top left through top right and bottom right to bottom left, as seen in
        // local space with y up.
        cmd.quad = {screen(x - h, y + h), screen(x + h, y + h), screen(x + h, y - h), screen(x - h, y - h)};
        cmd.color = c;
        out.commands.push_back(std::move(cmd));
    }
}

}  // namespace engine
