#pragma once
// Measurements of how loud a sound is heard, used to set the levels of the synthesised effects and
// music and to check them.
//
// Loudness is K-weighted (a high shelf around 1.7 kHz and a low cut at 38 Hz, as the ear weighs a
// sound) mean square over 400 ms blocks stepped by 100 ms, gated at -70 LUFS and then at 10 LU
// below the ungated mean, in LUFS. A sound shorter than one block is one block of its own length.
// The small-speaker curve adds a 300 Hz high-pass first: what a tablet or phone speaker plays.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/media/pcm.h"

namespace engine::media {

enum class Curve { KWeighted, SmallSpeaker };

// The loudness in LUFS; -70 for silence.
double loudness(const Pcm& pcm, Curve curve = Curve::KWeighted);

// The same measure a stretch at a time (a long track measured across frames), to the same value.
class LoudnessMeter {
public:
    // `pcm` must outlive the meter.
    explicit LoudnessMeter(const Pcm& pcm, Curve curve = Curve::KWeighted);
    ~LoudnessMeter();
    // Measures about `frames` more frames; true once the whole sound is measured.
    bool measure(std::size_t frames);
    bool done() const;
    // The loudness in LUFS, once done.
    double result() const;

private:
    struct Filters;
    const Pcm& pcm_;
    std::size_t block_ = 0, hop_ = 0, span_ = 1, next_ = 0;
    std::vector<double> power_;         // squared filtered samples summed over each span
    std::unique_ptr<Filters> filters_;  // each channel's filter chain, its state kept between stretches
};

// The loudness of a clip as the game's mixer plays it on a stereo device: a mono clip sounds on
// both sides at full level, 3 dB over its own one-channel measure; others as they are.
double playedLoudness(const Pcm& pcm, Curve curve = Curve::KWeighted);

// The largest sample magnitude, 1 is full scale.
double peakLevel(const Pcm& pcm);

// The share (0..1) of the sound's energy above `hz` (measured through a steep high-pass).
double energyShareAbove(const Pcm& pcm, double hz);

// The share (0..1) of the sound's energy below `hz` (measured through a steep low-pass).
double energyShareBelow(const Pcm& pcm, double hz);

// The sound's spectral shape: the energy in each octave band (centred on 63, 125, ... 16000 Hz),
// in dB against the whole sound's energy, so two sounds compare whatever their levels.
constexpr std::size_t kOctaveBands = 9;
std::array<double, kOctaveBands> octaveProfile(const Pcm& pcm);

// How far apart two profiles are: the largest difference in any band, in dB, where a band more
// than 30 dB under the whole counts as -30 dB (too quiet to tell the sounds apart by).
double profileDistance(const std::array<double, kOctaveBands>& a, const std::array<double, kOctaveBands>& b);

// The peak of `bed` with `over` summed onto it, `over` starting at frame `at` of the bed and, when
// `loop` is set, repeating to the bed's end (a mono sound goes to every channel of the bed). No
// clamping: a result above 1 is how far the sum overshoots full scale.
double sumPeak(const Pcm& bed, const Pcm& over, std::size_t at = 0, bool loop = false);

}  // namespace engine::media
