// Particle systems: emission counts, lifetime, motion, cycles, and what they draw.
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/ui/ui_draw.h"
#include "tests/testkit/testkit.h"

using engine::ParticleSystem;

namespace {

class Particles : public testing::Test {
protected:
    // A camera, a canvas, and the system "Canvas/Fx" with the given fields.
    void load(const std::string& fields) {
        t.load(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                   {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                     {"name": "Fx", "components": [{"type": "ParticleSystem", "startLifetime": 1)" +
               fields + R"(}]}]}])");
    }
    ParticleSystem& ps() { return t.comp<ParticleSystem>("Canvas/Fx"); }
    std::vector<engine::DrawCommand> drawn() {
        engine::DrawList list;
        engine::buildDrawList(t.world(), list);
        return list.commands;
    }

    testkit::TestWorld t;
};

TEST_F(Particles, EmitAddsExactlyNUpToTheCap) {
    load(R"(, "maxParticles": 10)");
    ps().Emit(4);
    EXPECT_EQ(ps().particleCount(), 4);
    EXPECT_FALSE(ps().isEmitting());  // emitting particles is not playing
    ps().Emit(-3);
    EXPECT_EQ(ps().particleCount(), 4);
    ps().Emit(1000000);  // an absurd count must not take the memory
    EXPECT_EQ(ps().particleCount(), 10);
}

TEST_F(Particles, DieAtTheEndOfTheirLifetimeAndTheSystemEndsWithTheLast) {
    load(R"(, "burstCount": 5, "duration": 0.5)");
    ps().Play();
    EXPECT_EQ(ps().particleCount(), 5);
    t.frames(59);
    EXPECT_EQ(ps().particleCount(), 5);
    EXPECT_FALSE(ps().isEmitting());  // the half-second cycle is over
    EXPECT_TRUE(ps().isPlaying());    // but its particles still fly
    t.frames(1);                      // one second of life
    EXPECT_EQ(ps().particleCount(), 0);
    EXPECT_FALSE(ps().isPlaying());
}

struct Motion {
    const char* name;
    const char* fields;
    float x, y;  // local position after one second
    float vy;    // vertical speed after one second
    float tolerance;
};
// Test names show the case, not its bytes.
void PrintTo(const Motion& c, std::ostream* os) { *os << c.name; }

class ParticleMotion : public Particles, public testing::WithParamInterface<Motion> {};

TEST_P(ParticleMotion, FollowsSpeedSpreadAndGravity) {
    load(std::string(R"(, "startLifetime": 5)") + GetParam().fields);
    ps().Emit(20);
    t.seconds(1);
    for (const auto& p : ps().particles()) {
        EXPECT_NEAR(p.position.x, GetParam().x, GetParam().tolerance);
        EXPECT_NEAR(p.position.y, GetParam().y, GetParam().tolerance);
        EXPECT_NEAR(p.velocity.y, GetParam().vy, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleMotion,
    testing::Values(Motion{"StraightUp", R"(, "startSpeed": 100, "spreadAngle": 0)", 0, 100, 100, 0.1f},
                    // Falling from rest: the frame-stepped curve lies within a frame of g t^2 / 2.
                    Motion{"GravityPullsDown", R"(, "startSpeed": 0, "gravity": 100)", 0, -50, -100, 1.5f},
                    Motion{"ThrownUpAndFallingBack", R"(, "startSpeed": 100, "spreadAngle": 0, "gravity": 200)", 0, 0,
                           -100, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, SpreadKeepsDirectionsWithinTheCone) {
    load(R"(, "startSpeed": [50, 80], "spreadAngle": 90)");
    ps().Emit(200);
    t.frames(1);
    for (const auto& p : ps().particles()) {
        float speed = std::hypot(p.velocity.x, p.velocity.y);
        EXPECT_GE(speed, 50 - 1e-3);
        EXPECT_LE(speed, 80 + 1e-3);
        EXPECT_GE(p.velocity.y, std::abs(p.velocity.x) - 1e-3);  // within 45 degrees of up
    }
}

struct Cycle {
    const char* name;
    const char* fields;
    float seconds;
    int count;
    bool emitting;
};
// Test names show the case, not its bytes.
void PrintTo(const Cycle& c, std::ostream* os) { *os << c.name; }

class ParticleCycles : public Particles, public testing::WithParamInterface<Cycle> {};

TEST_P(ParticleCycles, EmitTheBurstAndTheRateForEachCycle) {
    load(std::string(R"(, "startLifetime": 10)") + GetParam().fields);
    ps().Play();
    t.seconds(GetParam().seconds);
    EXPECT_EQ(ps().particleCount(), GetParam().count);
    EXPECT_EQ(ps().isEmitting(), GetParam().emitting);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleCycles,
    testing::Values(Cycle{"RateDuringOneCycle", R"(, "rate": 10, "duration": 1)", 0.55f, 5, true},
                    Cycle{"RateStopsWithTheCycle", R"(, "rate": 10, "duration": 1)", 3, 10, false},
                    // 0.11 s: the seventh frame is only partly inside the cycle.
                    Cycle{"RateStopsWithinTheLastFrame", R"(, "rate": 600, "duration": 0.11)", 1, 66, false},
                    Cycle{"LoopRepeatsBurstAndRate", R"(, "rate": 10, "burstCount": 3, "duration": 1, "loop": true)",
                          2.5f, 3 * 3 + 25, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, StopLetsTheLivingLiveOutAndClearRemovesThem) {
    load(R"(, "rate": 60, "loop": true)");
    ps().Play();
    t.seconds(0.5f);
    int living = ps().particleCount();
    ASSERT_GT(living, 20);
    ps().Stop();
    t.seconds(0.25f);
    EXPECT_EQ(ps().particleCount(), living);
    EXPECT_TRUE(ps().isPlaying());
    ps().Clear();
    EXPECT_EQ(ps().particleCount(), 0);
    EXPECT_FALSE(ps().isPlaying());
}

TEST_F(Particles, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
    load(R"(, "burstCount": 3, "playOnAwake": true)");
    EXPECT_EQ(ps().particleCount(), 3);
    ParticleSystem& s = ps();
    s.object().setActive(false);
    s.Clear();
    s.object().setActive(true);
    EXPECT_EQ(s.particleCount(), 3);
}

// ---- drawing ------------------------------------------------------------------------------------

TEST_F(Particles, DrawASquarePerParticleInCanvasUnitsOnScreen) {
    load(R"(, "startSpeed": 0, "startSize": 40, "startColor": [1, 0.5, 0, 0.8], "fadeOut": false)");
    ps().Emit(1);
    t.frames(1);
    auto commands = drawn();
    ASSERT_EQ(commands.size(), 1u);
    const auto& c = commands[0];
    EXPECT_EQ(c.kind, engine::DrawCommand::Kind::Rect);  // no sprite: a plain square
    // The canvas origin is the screen centre and a canvas unit is a pixel on a 1080-line screen.
    EXPECT_NEAR(c.quad[0].x, 940, 0.1);
    EXPECT_NEAR(c.quad[0].y, 520, 0.1);
    EXPECT_NEAR(c.quad[2].x, 980, 0.1);
    EXPECT_NEAR(c.quad[2].y, 560, 0.1);
    EXPECT_FLOAT_EQ(c.color.a, 0.8f);
    EXPECT_FLOAT_EQ(c.color.g, 0.5f);
}

TEST_F(Particles, FadeOutLowersAlphaInTheDrawOutputOverEachLife) {
    load(R"(, "startSpeed": 0, "startLifetime": 2, "startColor": [1, 1, 1, 0.8])");
    ps().Emit(1);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_FLOAT_EQ(drawn()[0].color.a, 0.8f);
    t.seconds(1);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_NEAR(drawn()[0].color.a, 0.4f, 1e-3);
    t.seconds(0.5f);
    EXPECT_NEAR(drawn()[0].color.a, 0.2f, 1e-3);
}

}  // namespace
