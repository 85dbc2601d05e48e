// Partial fills: the polygon covers exactly the filled share of the picture, from the origin and
// in the direction asked for.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/backend/sdl/fill.h"

using engine::FillMethod;
using engine::Vec2;
using engine::sdl::fillPolygon;

namespace {

float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) / 2;
}

// Inside one of the fan's triangles (p0, p[i], p[i+1]).
bool covers(const std::vector<Vec2>& p, Vec2 q) {
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        float d1 = side(p[0], p[i], q), d2 = side(p[i], p[i + 1], q), d3 = side(p[i + 1], p[0], q);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

}  // namespace

TEST(Fill, AreaIsTheFillAmount) {
    // A radial fill sweeps an angle, so its area matches the amount at every eighth (the square's
    // corners and edge middles); in between the sweep's end is checked below.
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f, 1.0f})
                    EXPECT_NEAR(area(fillPolygon(m, amount, origin, cw)), amount, 1e-4)
                        << int(m) << " origin " << origin << " cw " << cw << " amount " << amount;
    EXPECT_NEAR(area(fillPolygon(FillMethod::Horizontal, 0.1f, 0, true)), 0.1f, 1e-5);
}

TEST(Fill, RadialSweepEndsAtItsAngle) {
    // From the top, clockwise, a twelfth of a turn: the edge point is 30 degrees right of straight up.
    const float t = std::tan(3.14159265f / 6);
    auto p = fillPolygon(FillMethod::Radial360, 1.0f / 12, 2, true);
    Vec2 end = p.back();
    EXPECT_NEAR(end.y, 0, 1e-5);  // on the top edge
    EXPECT_NEAR(end.x, 0.5f + 0.5f * t, 1e-5);
    EXPECT_NEAR(area(p), 0.5f * (0.5f * t) * 0.5f, 1e-5);
}

TEST(Fill, NothingShowsAtZero) {
    EXPECT_TRUE(fillPolygon(FillMethod::Horizontal, 0, 0, true).empty());
    EXPECT_TRUE(fillPolygon(FillMethod::Radial360, -1, 0, true).empty());
}

TEST(Fill, GrowsFromTheOriginTheWayAsked) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 inside, outside;  // v grows downwards, as on screen
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},  // from the left
        {FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},  // from the right
        {FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.8f}, {0.5f, 0.6f}},    // from the bottom
        {FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.2f}, {0.5f, 0.4f}},    // from the top
        // A quarter from the bottom: clockwise on screen sweeps to the left, anticlockwise to the right.
        {FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},  // from the top, to the right
        {FillMethod::Radial360, 1, true, 0.25f, {0.75f, 0.75f}, {0.75f, 0.25f}},  // from the right, downwards
        {FillMethod::Radial360, 3, true, 0.75f, {0.75f, 0.25f}, {0.25f, 0.75f}},  // three quarters from the left
    };
    for (const Case& c : cases) {
        auto p = fillPolygon(c.method, c.amount, c.origin, c.clockwise);
        EXPECT_TRUE(covers(p, c.inside)) << int(c.method) << " origin " << c.origin << " cw " << c.clockwise;
        EXPECT_FALSE(covers(p, c.outside)) << int(c.method) << " origin " << c.origin << " cw " << c.clockwise;
    }
}
