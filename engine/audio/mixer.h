#pragma once
// The software mixer a sound device runs. It plays the engine's voices straight from the clips'
// own samples — a mono clip to every side, a clip at another rate stepped to the device's — so a
// clip is held once, in the form it was made, and nothing is copied or converted. Each voice
// plays at its volume and the mix headroom; the sum goes through the limiter (limiter.h).
//
// A voice the engine stops while it sounds (a loop at the end of a step, a track changed) fades
// out over kStopFade rather than stopping dead: a cut in the middle of a wave clicks.
//
// A voice whose clip has no samples yet asks for them (AudioClip::request) and sounds once they
// are made, from the place the engine's playback has reached by then: what is heard keeps time
// with the engine's playback state, and the game never waits for a render.
//
// mirror() runs on the main thread once a frame, mix() on the device's thread.
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/limiter.h"

namespace engine {

class Mixer : public AudioOutput {
public:
    explicit Mixer(int rate = 44100, int channels = 2);
    void mirror(const std::vector<Voice>& voices) override;
    // Fills `frames` interleaved 16-bit frames of the device's format.
    void mix(int16_t* out, std::size_t frames);

    struct VoiceState {
        bool waiting;     // its samples are not made yet
        bool sounding;    // made, not paused and not ended
        float volume;     // 0..1, as the engine asked
        double position;  // seconds into the clip
    };
    std::optional<VoiceState> voice(uint64_t id) const;
    int rate() const { return rate_; }
    static constexpr double kStopFade = 0.015;  // seconds
    int channels() const { return channels_; }

private:
    struct Playing {
        uint64_t id;
        ClipPtr clip;
        std::shared_ptr<const AudioClip::Samples> samples;  // null until made
        double position;                                    // frames into the clip, at the clip's rate
        double step;                                        // clip frames a device frame
        float gain;  // applied now; moves to `volume` over one buffer, so changes do not click
        float volume;
        bool loop, paused, ended;
        bool stopped = false;  // by the engine while it sounded: `fade` falls to 0 over kStopFade, then it ends
        float fade = 1;
    };
    // Moves a voice `frames` device frames on; false once a one-shot has run out.
    static bool advance(Playing& p, double frames);
    void add(const Playing& p, std::size_t frames);

    const int rate_, channels_;
    const float fadeStep_;  // fade lost a device frame
    mutable std::mutex mutex_;
    std::vector<Playing> voices_;
    std::vector<float> sum_;  // one buffer's mix, before it is rounded and limited
    Limiter limiter_;
};

}  // namespace engine
