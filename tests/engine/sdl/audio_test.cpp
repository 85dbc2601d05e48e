// The mixer mirrors the engine's voices: a channel per voice following volume and pause, gone
// with the voice; no device means silence, not failure.
#include <cmath>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_audio.h"
#include "tests/testkit/testkit.h"

using engine::Voice;

namespace {

std::shared_ptr<const engine::AudioClip> tone(int rate, int channels, double seconds) {
    engine::media::Pcm pcm{rate, channels, {}};
    for (int i = 0; i < int(seconds * rate) * channels; ++i) pcm.samples.push_back(int16_t(8000 * std::sin(i * 0.05)));
    return std::make_shared<engine::AudioClip>("tone", std::move(pcm));
}

void useAudioDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }

}  // namespace

TEST(SdlAudio, ChannelsFollowTheVoices) {
    useAudioDriver("dummy");
    engine::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    auto music = tone(22050, 1, 2.0), pop = tone(44100, 2, 2.0);

    audio.mirror({{1, music, 0, 1.0f, true, false}, {2, pop, 0, 0.5f, false, false}, {3, pop, 0, 0.25f, false, false}});
    auto a = audio.channelOf(1), b = audio.channelOf(2), c = audio.channelOf(3);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->playing && b->playing && c->playing);
    EXPECT_NE(b->channel, c->channel) << "two one-shots of one clip sound together";
    EXPECT_EQ(a->volume, 128);
    EXPECT_EQ(b->volume, 64);
    EXPECT_EQ(c->volume, 32);

    // Muted and paused music; the second one-shot has ended in the engine.
    audio.mirror({{1, music, 0.5, 0.0f, true, true}, {2, pop, 0.5, 0.5f, false, false}});
    a = audio.channelOf(1);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->paused);
    EXPECT_FALSE(a->playing);
    EXPECT_EQ(a->volume, 0);
    EXPECT_FALSE(audio.channelOf(3));

    // Resumed; then the source restarts its clip under a new voice id.
    audio.mirror({{1, music, 0.6, 1.0f, true, false}});
    EXPECT_TRUE(audio.channelOf(1)->playing);
    EXPECT_FALSE(audio.channelOf(2));
    audio.mirror({{4, music, 0, 1.0f, true, false}});
    EXPECT_FALSE(audio.channelOf(1));
    ASSERT_TRUE(audio.channelOf(4));
    EXPECT_TRUE(audio.channelOf(4)->playing);

    audio.mirror({});
    EXPECT_FALSE(audio.channelOf(4));
}

TEST(SdlAudio, AClipInTheDeviceFormatIsHeldOnceAndOthersAsOneConvertedCopy) {
    useAudioDriver("dummy");
    engine::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    auto music = tone(44100, 2, 1.0), effect = tone(44100, 1, 1.0);
    audio.mirror({{1, music, 0, 1.0f, true, false}});
    EXPECT_TRUE(audio.channelOf(1)->playing);
    EXPECT_EQ(audio.bytesConverted(), 0u);
    // A mono effect becomes a stereo copy for the device; playing it twice does not copy it again.
    audio.mirror({{1, music, 0, 1.0f, true, false}, {2, effect, 0, 1.0f, false, false}, {3, effect, 0, 1.0f, false, false}});
    EXPECT_TRUE(audio.channelOf(3)->playing);
    EXPECT_EQ(audio.bytesConverted(), effect->samples()->size() * 2 * sizeof(int16_t));
}

TEST(SdlAudio, ManyVoicesGetChannelsAndSilentClipsNone) {
    useAudioDriver("dummy");
    engine::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    auto clip = tone(44100, 1, 1.0);
    std::vector<Voice> voices;
    for (uint64_t id = 1; id <= 40; ++id) voices.push_back({id, clip, 0, 1.0f, true, false});  // more than the first 32
    voices.push_back({99, std::make_shared<engine::AudioClip>("missing"), 0, 1.0f, false, false});  // a missing clip: silence
    audio.mirror(voices);
    for (uint64_t id = 1; id <= 40; ++id) EXPECT_TRUE(audio.channelOf(id)) << id;
    EXPECT_FALSE(audio.channelOf(99));
}

TEST(SdlAudio, NoDeviceMeansSilenceWithOneWarning) {
    testkit::LogCapture log;
    useAudioDriver("no-such-driver");
    {
        engine::sdl::SdlAudio audio;
        EXPECT_FALSE(audio.isOpen());
        audio.mirror({{1, tone(44100, 1, 0.1), 0, 1.0f, true, false}});
        EXPECT_FALSE(audio.channelOf(1));
    }
    EXPECT_EQ(log.count("audio: no sound device"), 1);
    useAudioDriver("dummy");
}
