// Easing curves: exact ends, the shape of each family, and the spring's overshoot.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::tween::ease;
using engine::tween::EaseType;

EaseType member(int i) { return static_cast<EaseType>(i); }

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
    for (int i = 0; i < engine::tween::kEaseTypeCount; ++i) {
        SCOPED_TRACE(engine::enumNames<EaseType>()[i]);
        EXPECT_EQ(ease(member(i), 0), 0);
        EXPECT_EQ(ease(member(i), 1), 1);
        EXPECT_EQ(ease(member(i), -0.5f), 0);
        EXPECT_EQ(ease(member(i), 1.5f), 1);
        EXPECT_EQ(ease(member(i), NAN), 0);
    }
}

// Each family's ease-in at the midpoint; its ease-out mirrors it and its in-out is point-symmetric
// about the middle. This pins every member number to its curve.
TEST(Ease, FamiliesHaveTheirShapeUnderTheirNumbers) {
    struct Case {
        EaseType in;
        float atHalf;
    } cases[] = {
        {EaseType::easeInQuad, 0.25f},         {EaseType::easeInCubic, 0.125f},     {EaseType::easeInQuart, 0.0625f},
        {EaseType::easeInQuint, 0.03125f},     {EaseType::easeInSine, 0.2928932f},  {EaseType::easeInExpo, 0.03125f},
        {EaseType::easeInCirc, 0.1339746f},    {EaseType::easeInBounce, 0.234375f}, {EaseType::easeInBack, -0.0876975f},
        {EaseType::easeInElastic, -0.015625f},
    };
    for (const Case& c : cases) {
        const int in = static_cast<int>(c.in);
        SCOPED_TRACE(engine::enumNames<EaseType>()[in]);
        EXPECT_NEAR(ease(c.in, 0.5f), c.atHalf, 1e-5f);
        for (float t : {0.1f, 0.3f, 0.7f}) {
            EXPECT_NEAR(ease(member(in + 1), t), 1 - ease(c.in, 1 - t), 1e-5f) << "out at " << t;
            EXPECT_NEAR(ease(member(in + 2), t / 2), ease(c.in, t) / 2, 1e-5f) << "in-out at " << t / 2;
            EXPECT_NEAR(ease(member(in + 2), 1 - t / 2), 1 - ease(c.in, t) / 2, 1e-5f) << "in-out at " << 1 - t / 2;
        }
    }
    EXPECT_EQ(ease(EaseType::linear, 0.3f), 0.3f);
}

TEST(Ease, SpringOvershootsGentlyAndSettlesOnTheEnd) {
    float peak = 0, lowAfterPeak = 2;
    float previous = 0;
    bool rising = true;
    for (int i = 1; i < 1000; ++i) {
        const float v = ease(EaseType::spring, i / 1000.0f);
        if (rising && v < previous) rising = false;
        if (rising) peak = std::max(peak, v);
        else lowAfterPeak = std::min(lowAfterPeak, v);
        previous = v;
    }
    EXPECT_GT(peak, 1.08f);
    EXPECT_LT(peak, 1.2f);
    EXPECT_GT(lowAfterPeak, 0.98f);  // swings back without dropping far below the end
    EXPECT_NEAR(ease(EaseType::spring, 0.99f), 1, 1e-3f);
    EXPECT_GT(ease(EaseType::spring, 0.1f), 0.5f);  // lively start
}

}  // namespace
