#include "engine/media/score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/media/detail/dsp.h"
#include "engine/media/detail/instruments.h"
#include "engine/media/detail/score_parser.h"
#include "engine/media/detail/text.h"
#include "engine/media/loudness.h"

// The score's mix: each voice's notes placed round the loop at their pan and accent, the echo,
// and the whole scaled to the music's loudness.

namespace engine::media {
namespace {

using namespace detail;

constexpr double kMusicLoudness = -24.0;  // LUFS: leaves the effects room to stand out
constexpr double kPeakCeiling = 0.89;     // -1 dBFS

// Where a voice's notes go: the stereo mix, at its pan, and the echo send.
struct Bus {
    std::vector<float>& left;
    std::vector<float>& right;
    std::vector<float>& send;
    float toLeft, toRight, toSend;
};

// out[i] += in[i] * gain, for buffers that do not overlap. Worked in blocks of eight, read whole
// before they are written, which the compiler vectorises even at -O2 and once inlined.
void addScaled(float* out, const float* in, std::size_t n, float gain) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        float block[8];
        for (std::size_t j = 0; j < 8; ++j) block[j] = out[i + j] + in[i + j] * gain;
        for (std::size_t j = 0; j < 8; ++j) out[i + j] = block[j];
    }
    for (; i < n; ++i) out[i] += in[i] * gain;
}

// Adds a note, scaled by gain, from sample `at` onwards into the loop, wrapping round its end.
void addWrapped(Bus& bus, int64_t at, const std::vector<float>& note, float gain) {
    const std::size_t n = bus.left.size();
    std::size_t pos = std::size_t(at) % n;
    for (std::size_t i = 0; i < note.size();) {
        const std::size_t run = std::min(note.size() - i, n - pos);
        addScaled(bus.left.data() + pos, note.data() + i, run, bus.toLeft * gain);
        addScaled(bus.right.data() + pos, note.data() + i, run, bus.toRight * gain);
        if (bus.toSend > 0) addScaled(bus.send.data() + pos, note.data() + i, run, bus.toSend * gain);
        i += run;
        pos = 0;
    }
}

double accent(const Score& s, int64_t tick) {
    if (tick % s.barTicks() == 0) return 1.0;
    return tick % s.beatTicks() == 0 ? 0.9 : 0.8;
}

// to[i] += gain * from[i - shift], reading round the loop.
void addShifted(std::vector<float>& to, const std::vector<float>& from, std::size_t shift, float gain) {
    const std::size_t n = to.size();
    shift %= n;
    addScaled(to.data(), from.data() + n - shift, shift, gain);
    addScaled(to.data() + shift, from.data(), n - shift, gain);
}

// The echo is a ping-pong of the send bus, computed on the loop so the repeats wrap around too.
// First the send is darkened a little: a one-pole low-pass, started on the loop's end so it is
// seamless.
void darkenEcho(std::vector<float>& send) {
    const std::size_t n = send.size();
    const auto k = float(1 - std::exp(-kTwoPi * 3000.0 / kRate));
    float state = 0;
    for (std::size_t i = n - std::min(n, toSamples(0.05)); i < n; ++i) state += k * (send[i] - state);
    for (float& x : send) x = state += k * (x - state);
}

// Then each repeat (tap 1, 2...) is added, `gain` strong: odd repeats lean right, even ones left.
void addEchoTap(const Score& s, const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right,
                std::size_t tap, double gain) {
    const std::size_t delay = std::max<std::size_t>(1, toSamples(s.echoBeats * 60 / s.tempo));
    addShifted(tap % 2 ? right : left, send, delay * tap, float(gain));
    addShifted(tap % 2 ? left : right, send, delay * tap, float(gain * 0.3));
}

}  // namespace

ClipInfo scoreInfo(std::string_view text, std::string_view nameForErrors) {
    const Score s = parseScore(text, nameForErrors);
    return {kRate, 2, std::size_t(s.sampleAt(s.totalTicks()))};
}

Pcm renderScore(std::string_view text, std::string_view nameForErrors) {
    return renderScoreInSteps(std::string(text), std::string(nameForErrors)).finish();
}

PcmSteps renderScoreInSteps(std::string text, std::string nameForErrors) {
    const Score s = parseScore(text, nameForErrors);
    co_yield PcmSteps::pause;
    const std::size_t n = std::size_t(s.sampleAt(s.totalTicks()));
    // Zeroing a minute's bus takes a few milliseconds: one a piece.
    std::vector<float> left(n);
    co_yield PcmSteps::pause;
    std::vector<float> right(n);
    co_yield PcmSteps::pause;
    std::vector<float> send;
    if (std::any_of(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.echo > 0; })) {
        send.resize(n);
        co_yield PcmSteps::pause;
    }

    for (std::size_t index = 0; index < s.voices.size(); ++index) {
        const Voice& v = s.voices[index];
        const Instrument& inst = *v.instrument;
        const double angle = (v.pan + 1) * kTwoPi / 8;  // equal-power pan
        Bus bus{left,
                right,
                send,
                float(std::cos(angle) * v.volume),
                float(std::sin(angle) * v.volume),
                float(v.echo * v.volume)};
        Random rng(1 + index);
        // Tunes repeat themselves: each distinct note (or one of a few variants of a noisy hit) is
        // rendered once per voice, at full strength, and scaled by its accent where it is used.
        std::map<std::pair<int64_t, int64_t>, std::vector<float>> rendered;
        int hits = 0;
        // A piece ends after a few events or a fresh note: a millisecond or two of work.
        constexpr int kEventsAPiece = 8;
        int events = 0;
        for (const Event& e : v.events) {
            if (++events % kEventsAPiece == 0) co_yield PcmSteps::pause;
            const int64_t at = s.sampleAt(e.tick);
            const auto velocity = float(accent(s, e.tick));
            if (inst.percussion()) {
                auto [it, fresh] = rendered.try_emplace({hits++ % 4, 0});
                if (fresh) renderHit(inst, rng, it->second);
                addWrapped(bus, at, it->second, velocity);
                if (fresh) co_yield PcmSteps::pause;
                continue;
            }
            // Damped notes let go a little before their time, so repeated notes stay distinct.
            const int64_t length = s.sampleAt(e.tick + e.length) - at;
            const int64_t gate =
                inst.damped ? std::max<int64_t>(1, length - std::min<int64_t>(length / 10, toSamples(0.04))) : 0;
            for (int midi : e.notes) {
                auto [it, fresh] = rendered.try_emplace({midi, gate});
                if (fresh) renderNote(inst, noteFrequency(midi), std::size_t(gate), it->second);
                addWrapped(bus, at, it->second, velocity);
                if (fresh) co_yield PcmSteps::pause;
            }
        }
    }
    co_yield PcmSteps::pause;
    if (!send.empty()) {
        // A pass over a minute's track takes a few milliseconds: one a piece.
        darkenEcho(send);
        co_yield PcmSteps::pause;
        double gain = 1;
        for (std::size_t tap = 1; tap <= 16 && gain > 0.02; ++tap, gain *= s.echoFeedback) {
            addEchoTap(s, send, left, right, tap, gain);
            co_yield PcmSteps::pause;
        }
    }
    // Let go of the send bus before the 16-bit samples are made: a minute's track holds a quarter
    // less at its peak.
    send = std::vector<float>();
    co_yield PcmSteps::pause;

    // The passes over every sample go a stretch at a time.
    constexpr std::size_t kStretch = std::size_t(kRate) * 4;
    float peak = 0;
    for (std::size_t from = 0; from < n; from += kStretch) {
        for (std::size_t i = from; i < std::min(n, from + kStretch); ++i)
            peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
        co_yield PcmSteps::pause;
    }

    Pcm pcm;
    pcm.rate = kRate;
    pcm.channels = 2;
    pcm.samples.resize(2 * n);
    // Measured with the peak at the ceiling, then turned down to the music's loudness.
    const double ceiling = peak > 0 ? kPeakCeiling / peak : 1.0;
    for (int pass = 0; pass < 2; ++pass) {
        double gain = ceiling;
        if (pass == 1) {
            if (peak == 0) break;
            LoudnessMeter meter(pcm);
            while (!meter.measure(kStretch)) co_yield PcmSteps::pause;
            gain *= std::min(1.0, std::pow(10.0, (kMusicLoudness - meter.result()) / 20));
        }
        const auto scale = float(gain * 32767);
        // The gain keeps every sample inside the 16-bit range, so rounding needs no clamp.
        auto toInt = [scale](float x) {
            x *= scale;
            return int16_t(x + (x < 0 ? -0.5f : 0.5f));
        };
        for (std::size_t from = 0; from < n; from += kStretch) {
            for (std::size_t i = from; i < std::min(n, from + kStretch); ++i) {
                pcm.samples[2 * i] = toInt(left[i]);
                pcm.samples[2 * i + 1] = toInt(right[i]);
            }
            co_yield PcmSteps::pause;
        }
    }
    co_return pcm;
}

}  // namespace engine::media
