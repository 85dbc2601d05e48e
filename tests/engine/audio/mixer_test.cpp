// The software mixer plays voices from the clips' own samples: mono to both sides, at their
// volume and headroom, looping or ending, in step with the engine even when the samples come late.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <future>

using engine::AudioClip;
using engine::Limiter;
using engine::Mixer;
using engine::Voice;
using engine::media::ClipInfo;
using engine::media::Pcm;

namespace {

// A clip of 100 frames at 1000 Hz whose frame i is `level` + 4 i on channel 0 (and minus that on
// channel 1 when stereo): each output sample tells which frame of which side it came from, and
// halves exactly at the mix headroom.
std::shared_ptr<const AudioClip> ramp(int channels, int level = 1000, int rate = 1000) {
    Pcm pcm{rate, channels, {}};
    for (int i = 0; i < 100; ++i)
        for (int c = 0; c < channels; ++c) pcm.samples.push_back(int16_t(c == 0 ? level + 4 * i : -(level + 4 * i)));
    return std::make_shared<AudioClip>("ramp", std::move(pcm));
}

std::vector<int16_t> mix(Mixer& m, std::size_t frames) {
    std::vector<int16_t> out(frames * std::size_t(m.channels()));
    m.mix(out.data(), frames);
    return out;
}

Voice voice(uint64_t id, std::shared_ptr<const AudioClip> clip, bool loop = false, double at = 0) {
    return {id, std::move(clip), at, 1.0f, loop, false};
}

}  // namespace

TEST(Mixer, PlaysMonoToBothSidesAndStereoSideBySideFromTheClipsOwnSamples) {
    Mixer m(1000, 2);
    auto mono = ramp(1), stereo = ramp(2, 2000);
    m.mirror({voice(1, mono)});
    auto out = mix(m, 4);
    EXPECT_EQ(out, (std::vector<int16_t>{1000, 1000, 1004, 1004, 1008, 1008, 1012, 1012}));

    Mixer s(1000, 2);
    s.mirror({voice(2, stereo, false, 0.010)});  // the engine is 10 frames in
    out = mix(s, 2);
    EXPECT_EQ(out, (std::vector<int16_t>{2040, -2040, 2044, -2044}));
}

TEST(Mixer, SumsAtHeadroomAndFollowsVolumePauseAndTheEndOfTheVoice) {
    Mixer m(1000, 1);
    auto a = ramp(1, 1000), b = ramp(1, 3000);
    m.mirror({voice(1, a), {2, b, 0, 0.5f, false, false}});
    auto out = mix(m, 1);
    EXPECT_EQ(out[0], 1000 + 1500) << "the limiter restores the headroom; nothing near the ceiling is touched";

    m.mirror({voice(1, a), {2, b, 0, 0.5f, false, true}});  // the second voice paused
    out = mix(m, 1);
    EXPECT_EQ(out[0], 1004);
    EXPECT_FALSE(m.voice(2)->sounding);
    EXPECT_NEAR(m.voice(2)->position, 0.001, 1e-9) << "a paused voice holds its place";

    m.mirror({voice(1, a)});  // the second is gone
    EXPECT_FALSE(m.voice(2));
    mix(m, 97);
    out = mix(m, 3);  // frame 99 is the last
    EXPECT_EQ(out, (std::vector<int16_t>{1396, 0, 0}));
    EXPECT_FALSE(m.voice(1)->sounding) << "a one-shot ends with its clip";
}

// A voice the engine stops while it sounds fades out within kStopFade, so the last samples before
// the silence are small: a loop (here near a third of full scale) is never cut in mid-wave.
TEST(Mixer, AVoiceStoppedWhileItSoundsFadesOutShortly) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "a loop" : "a one-shot");
        Mixer m(1000, 2);
        m.mirror({voice(1, ramp(1, 10000), loop)});
        mix(m, 20);
        m.mirror({});
        EXPECT_FALSE(m.voice(1)) << "gone for the engine at once";
        const auto out = mix(m, 40);
        const auto fadeFrames = std::size_t(Mixer::kStopFade * 1000);
        std::size_t last = 0;  // frames up to the last one that sounds
        for (std::size_t f = 0; f < 40; ++f)
            if (out[2 * f] != 0) last = f + 1;
        ASSERT_GE(last, fadeFrames - 2) << "a fade, not a cut";
        EXPECT_LE(last, fadeFrames);
        for (std::size_t f = 1; f < last; ++f) EXPECT_LE(out[2 * f], out[2 * (f - 1)]) << "falling at frame " << f;
        EXPECT_LT(std::abs(out[2 * (last - 1)]), 10000 / 10) << "the last sample before the silence is small";
        EXPECT_EQ(out[2 * (last - 1)], out[2 * (last - 1) + 1]);

        m.mirror({});
        EXPECT_EQ(mix(m, 4), std::vector<int16_t>(8, 0));
    }
}

TEST(Mixer, ALoopRunsOnIntoItsStartAndAClipAtAnotherRateIsStepped) {
    Mixer m(1000, 1);
    m.mirror({voice(1, ramp(1), true, 0.098)});
    EXPECT_EQ(mix(m, 4), (std::vector<int16_t>{1392, 1396, 1000, 1004}));

    Mixer half(2000, 1);  // the device runs twice as fast as the clip
    half.mirror({voice(2, ramp(1))});
    auto out = mix(half, 4);
    EXPECT_EQ(out, (std::vector<int16_t>{1000, 1002, 1004, 1006})) << "between two frames: their mean";
}

TEST(Mixer, AVoiceAskedBeforeItsSamplesAreMadeSoundsOnceTheyAreInStepWithTheEngine) {
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    auto clip = std::make_shared<AudioClip>("late", ClipInfo{1000, 1, 100}, [gate] {
        gate.wait();
        Pcm pcm{1000, 1, {}};
        for (int i = 0; i < 100; ++i) pcm.samples.push_back(int16_t(1000 + 4 * i));
        return pcm;
    });
    Mixer m(1000, 1);
    m.mirror({voice(1, clip)});
    EXPECT_TRUE(m.voice(1)->waiting);
    EXPECT_EQ(mix(m, 5), std::vector<int16_t>(5, 0)) << "silence, not garbage, while it renders";

    open.set_value();
    clip->load();  // the render is done
    m.mirror({voice(1, clip)});
    EXPECT_FALSE(m.voice(1)->waiting);
    EXPECT_EQ(mix(m, 2), (std::vector<int16_t>{1020, 1024})) << "from where the engine's playback has got to";
}

TEST(Mixer, ALoudPileUpIsLimitedBelowTheCeiling) {
    Mixer m(1000, 1);
    std::vector<Voice> voices;
    for (uint64_t id = 1; id <= 8; ++id) voices.push_back(voice(id, ramp(1, 20000), true));
    m.mirror(voices);
    for (int16_t s : mix(m, 50)) EXPECT_LE(s, int(Limiter::kCeiling * 32768) + 1);
}
