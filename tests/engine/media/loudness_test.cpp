// The loudness, spectrum and mix measurements read known signals right.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/media/loudness.h"

namespace {

using namespace engine::media;

Pcm tone(std::function<double(double)> wave, double seconds, int channels = 1) {
    Pcm pcm;
    pcm.channels = channels;
    auto frames = std::size_t(seconds * pcm.rate);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm.samples.push_back(int16_t(std::lround(wave(double(i) / pcm.rate) * 32767)));
    return pcm;
}

auto sine(double hz, double amplitude) {
    return [=](double t) { return amplitude * std::sin(2 * std::numbers::pi * hz * t); };
}

TEST(Loudness, ReadsTheReferenceToneAndWeighsLowNotes) {
    // A 997 Hz sine at -20 dBFS in one channel is -23 LUFS; the same in two channels is 3 LU louder.
    EXPECT_NEAR(loudness(tone(sine(997, 0.1), 3)), -23.0, 0.1);
    EXPECT_NEAR(loudness(tone(sine(997, 0.1), 3, 2)), -20.0, 0.1);
    // The small speaker hardly changes the middle but takes most of a bass note away.
    EXPECT_NEAR(loudness(tone(sine(997, 0.1), 3), Curve::SmallSpeaker), -23.0, 0.3);
    double bass = loudness(tone(sine(80, 0.1), 3)),
           bassOnSpeaker = loudness(tone(sine(80, 0.1), 3), Curve::SmallSpeaker);
    EXPECT_LT(bassOnSpeaker, bass - 15);
}

TEST(Loudness, GatesSilenceAndMeasuresShortSounds) {
    // Four loud seconds and six silent ones read as the loud part: silence is gated out.
    Pcm gapped = tone([](double t) { return t < 4 ? 0.1 * std::sin(2 * std::numbers::pi * 997 * t) : 0.0; }, 10);
    EXPECT_NEAR(loudness(gapped), -23.0, 0.3);
    // A click shorter than one block is measured over its own length.
    EXPECT_NEAR(loudness(tone(sine(997, 0.1), 0.1)), -23.0, 0.3);
    EXPECT_EQ(loudness(tone([](double) { return 0.0; }, 1)), -70);
    EXPECT_EQ(loudness(Pcm{}), -70);
}

TEST(Loudness, SharesEnergyAboveAndBelowAFrequency) {
    struct Case {
        const char* what;
        std::function<double(double)> wave;
        double hz, above;
    };
    auto sum = [](auto a, auto b) { return [=](double t) { return a(t) + b(t); }; };
    for (const Case& c : {Case{"low", sine(1000, 0.3), 10000, 0.0}, Case{"high", sine(15000, 0.3), 10000, 1.0},
                          Case{"half", sum(sine(1000, 0.3), sine(15000, 0.3)), 10000, 0.5},
                          Case{"bass", sum(sine(70, 0.4), sine(600, 0.2)), 150, 0.2}}) {
        SCOPED_TRACE(c.what);
        Pcm pcm = tone(c.wave, 1);
        EXPECT_NEAR(energyShareAbove(pcm, c.hz), c.above, 0.02);
        EXPECT_NEAR(energyShareBelow(pcm, c.hz), 1 - c.above, 0.02);
    }
}

TEST(Loudness, OctaveProfilesShowWhereTheEnergyIsWhateverTheLevel) {
    // A 1 kHz tone lies in band 4 (1 kHz) only; the same tone quieter has the same profile.
    auto profile = octaveProfile(tone(sine(1000, 0.3), 1));
    EXPECT_NEAR(profile[4], 0.0, 1.0);  // the band edges take half a dB off its centre
    for (std::size_t band : {0u, 2u, 6u, 8u}) EXPECT_LT(profile[band], -30) << band;
    EXPECT_LT(profileDistance(profile, octaveProfile(tone(sine(1000, 0.03), 1))), 0.5);
    // Moved two octaves down, the tone is as far from itself as the quiet floor allows.
    EXPECT_NEAR(profileDistance(profile, octaveProfile(tone(sine(250, 0.3), 1))), 30.0, 1.0);
    // Half its energy moved an octave up: 3 dB less in its own band, the same in the next.
    auto split = octaveProfile(tone([](double t) { return sine(1000, 0.3)(t) + sine(2000, 0.3)(t); }, 1));
    EXPECT_NEAR(split[4], -3.0, 1.0);
    EXPECT_NEAR(split[5], -3.0, 1.0);
}

TEST(Loudness, SumPeakAddsWithoutClampingAndLoops) {
    Pcm bed = tone([](double) { return 0.6; }, 1, 2);
    Pcm blip = tone([](double t) { return t < 0.01 ? 0.7 : 0.0; }, 0.1);
    EXPECT_NEAR(sumPeak(bed, blip, 1000), 1.3, 0.001);
    // Past the bed's end nothing is added; a loop keeps adding to the end.
    EXPECT_NEAR(sumPeak(bed, blip, bed.frames() - 1), 1.3, 0.001);
    EXPECT_NEAR(sumPeak(bed, blip, bed.frames()), 0.6, 0.001);
    Pcm late = tone([](double t) { return t > 0.09 ? -0.7 : 0.0; }, 0.1);
    EXPECT_NEAR(sumPeak(tone([](double t) { return t > 0.5 ? -0.6 : 0.0; }, 1), late, 0, true), 1.3, 0.001);
}

}  // namespace
