// The SDL device pulls from the engine's mixer: voices listed by the engine are mixed, their
// clips played from their own samples; no device means silence, not failure.
#include <chrono>
#include <cmath>
#include <thread>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_audio.h"
#include "tests/testkit/testkit.h"

using engine::Voice;

namespace {

// Samples are interleaved, so the count is frames times channels: 44100 Hz, two channels and 2
// seconds give 176400.
std::shared_ptr<const engine::AudioClip> tone(int rate, int channels, double seconds) {
    engine::media::Pcm pcm{rate, channels, {}};
    for (int i = 0; i < int(seconds * rate) * channels; ++i) pcm.samples.push_back(int16_t(8000 * std::sin(i * 0.05)));
    return std::make_shared<engine::AudioClip>("tone", std::move(pcm));
}

// SDL reads the hint when its audio starts, so this has to come before the SdlAudio is made.
// Override priority beats a driver set in the environment.
void useAudioDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }

}  // namespace

TEST(SdlAudio, TheDeviceMixesTheVoicesTheEngineLists) {
    useAudioDriver("dummy");
    engine::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.running());
    auto music = tone(22050, 1, 2.0), pop = tone(44100, 2, 2.0);
    audio.mirror({{1, music, 0, 1.0f, true, false}, {2, pop, 0, 0.5f, false, false}});
    const engine::Mixer& mixer = *audio.mixer();
    ASSERT_TRUE(mixer.voice(1) && mixer.voice(2));
    EXPECT_TRUE(mixer.voice(1)->sounding);
    EXPECT_EQ(mixer.voice(2)->volume, 0.5f);
    // The device's thread moves them on.
    for (int i = 0; i < 200 && mixer.voice(1)->position == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above waits at most 200 times 5 ms, one second, and ends as soon as the position
    // moves.
    EXPECT_GT(mixer.voice(1)->position, 0);

    // Each list replaces the last one: voice 2 is not in it and must be gone, while voice 1 stays
    // but falls silent.
    audio.mirror({{1, music, 0.5, 0.0f, true, true}});
    EXPECT_FALSE(mixer.voice(1)->sounding);
    EXPECT_FALSE(mixer.voice(2));
    audio.setAway(true);
    EXPECT_FALSE(audio.running());
    audio.setAway(false);
    EXPECT_TRUE(audio.running());
}

TEST(SdlAudio, NoDeviceMeansSilenceWithOneWarning) {
    testkit::LogCapture log;
    useAudioDriver("no-such-driver");
    {
        engine::sdl::SdlAudio audio;
        EXPECT_FALSE(audio.isOpen());
        EXPECT_FALSE(audio.mixer());
        // Without a mixer the call must simply do nothing.
        audio.mirror({{1, tone(44100, 1, 0.1), 0, 1.0f, true, false}});
    }
    // Counted after the device is destroyed, so a repeat from mirror() or from closing would show.
    EXPECT_EQ(log.count("audio: no sound device"), 1);
    // The hint is global to the process, so later tests get the dummy driver back.
    useAudioDriver("dummy");
}
