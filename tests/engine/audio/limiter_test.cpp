// The limiter restores the mix headroom, never lets a sample past the ceiling, and lets go again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/audio/limiter.h"

namespace {

using engine::Limiter;

constexpr int kCeiling = int(Limiter::kCeiling * 32768) + 1;

std::vector<int16_t> stereo(std::size_t frames, int16_t left, int16_t right) {
    std::vector<int16_t> s;
    for (std::size_t i = 0; i < frames; ++i) s.insert(s.end(), {left, right});
    return s;
}

TEST(Limiter, QuietMixGoesThroughAtFullLevel) {
    Limiter limiter;
    auto buffer = stereo(100, 4000, -6000);
    limiter.process(buffer.data(), buffer.size(), 2);
    EXPECT_EQ(buffer[0], 8000);
    EXPECT_EQ(buffer[1], -12000);
    EXPECT_DOUBLE_EQ(limiter.gain(), 1);
}

TEST(Limiter, LoudMixStaysBelowTheCeilingAndRecovers) {
    Limiter limiter;
    // A mix that would be twice full scale, in one channel only: both channels go down together.
    auto loud = stereo(4410, 32767, 8000);
    limiter.process(loud.data(), loud.size(), 2);
    for (int16_t s : loud) EXPECT_LE(std::abs(int(s)), kCeiling);
    EXPECT_NEAR(loud.back() / double(loud[loud.size() - 2]), 8000 / 32767.0, 0.01);
    // A second of a quiet mix later the level is back to normal.
    auto quiet = stereo(44100, 4000, 4000);
    limiter.process(quiet.data(), quiet.size(), 2);
    EXPECT_NEAR(quiet.back(), 8000, 10);
}

TEST(Limiter, IgnoresAPartialFrameAndNoChannels) {
    Limiter limiter;
    std::vector<int16_t> odd{1000, 1000, 1000};
    limiter.process(odd.data(), odd.size(), 2);
    EXPECT_EQ(odd, (std::vector<int16_t>{2000, 2000, 1000}));
    limiter.process(odd.data(), odd.size(), 0);
    EXPECT_EQ(odd[0], 2000);
}

}  // namespace
