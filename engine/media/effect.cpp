#include "engine/media/effect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/media/detail/dsp.h"
#include "engine/media/detail/text.h"
#include "engine/media/loudness.h"

namespace engine::media {
namespace {

using namespace detail;

constexpr double kMaxSeconds = 30;
constexpr double kMaxHz = 20000;
// Every effect is scaled to this loudness on a small speaker as the mixer plays it (on both
// sides), moved by its own `level`: well over the music (about -25 LUFS there), so a child hears
// the answer to a touch.
constexpr double kEffectLoudness = -15;
// Peaks stay this low so an effect over the music's loudest moment still sums below full scale.
constexpr double kEffectPeak = 0.65;

enum class Wave { Sine, Square, Triangle, Noise };

// A value that moves from one end to the other over a layer: exponentially by default.
struct Sweep {
    double from = 0, to = 0;
    bool linear = false;
    double at(double u) const { return linear ? from + (to - from) * u : from * std::pow(to / from, u); }
    bool moves() const { return from != to; }
};

struct Layer {
    int line = 0;
    Wave wave = Wave::Sine;
    std::optional<Sweep> freq, lowpass, highpass;
    double start = 0;
    std::optional<double> length;
    double attack = 0.002, decay = 0, sustain = 1, release = 0.01;
    bool envelopeSet = false;
    double volume = 1;
    double vibratoRate = 0, vibratoDepth = 0, tremoloRate = 0, tremoloDepth = 0;
    double repeatEvery = 0, repeatJitter = 0, spread = 0;
};

struct Recipe {
    std::optional<double> length;
    double level = 0;  // LU from the standard effect loudness
    bool loop = false;
    std::vector<Layer> layers;
};

Sweep readSweep(LineReader& r, std::string_view what, double lo, double hi) {
    Sweep s;
    s.from = s.to = r.frequency(what, lo, hi);
    if (r.accept("->")) s.to = r.frequency("the end of the sweep", lo, hi);
    s.linear = r.accept("linear");
    return s;
}

Wave readWave(LineReader& r) {
    std::string_view w = r.word("a waveform (sine, square, triangle or noise)");
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    r.fail("expected a waveform (sine, square, triangle or noise), got '" + std::string(w) + "'");
}

void readLayerSetting(LineReader& r, std::string_view key, Layer& l) {
    if (key == "freq") {
        l.freq = readSweep(r, "a frequency", 1, kMaxHz);
    } else if (key == "start") {
        l.start = r.number("the start time in seconds", 0, kMaxSeconds);
    } else if (key == "length") {
        l.length = r.number("the layer's length in seconds", 0.001, kMaxSeconds);
    } else if (key == "envelope") {
        l.envelopeSet = true;
        l.attack = r.number("the attack time in seconds", 0, kMaxSeconds);
        l.decay = r.number("the decay time in seconds", 0, kMaxSeconds);
        l.sustain = r.number("the sustain level", 0, 1);
        l.release = r.number("the release time in seconds", 0, kMaxSeconds);
    } else if (key == "volume") {
        l.volume = r.number("the layer's volume", 0, 4);
    } else if (key == "vibrato") {
        l.vibratoRate = r.number("the vibrato rate in Hz", 0, 50);
        l.vibratoDepth = r.number("the vibrato depth in semitones", 0, 24);
    } else if (key == "tremolo") {
        l.tremoloRate = r.number("the tremolo rate in Hz", 0, 50);
        l.tremoloDepth = r.number("the tremolo depth", 0, 1);
    } else if (key == "lowpass") {
        l.lowpass = readSweep(r, "a lowpass cutoff", 10, kMaxHz);
    } else if (key == "highpass") {
        l.highpass = readSweep(r, "a highpass cutoff", 10, kMaxHz);
    } else if (key == "repeat") {
        l.repeatEvery = r.number("the repeat interval in seconds", 0.01, kMaxSeconds);
        l.repeatJitter = r.done() ? 0 : r.number("the repeat jitter in seconds", 0, l.repeatEvery / 2);
    } else if (key == "spread") {
        l.spread = r.number("the detune spread in semitones", 0, 24);
    } else {
        r.fail("unknown layer setting '" + std::string(key) +
               "' (expected freq, start, length, envelope, volume, vibrato, tremolo, lowpass, highpass, "
               "repeat, spread or layer)");
    }
}

// Checks a layer against the sound, and fits the default envelope to a very short layer.
void finish(std::string_view name, const Recipe& rec, Layer& l) {
    auto fail = [&](const std::string& what) { detail::fail(name, l.line, what); };
    if (!l.freq && l.wave != Wave::Noise) fail("expected a freq setting for this layer");
    if (l.start >= *rec.length) fail("the layer starts after the end of the sound");
    if (l.repeatEvery > 0 && !l.length) fail("expected a length setting for this repeating layer");
    double length = l.length.value_or(*rec.length - l.start);
    // In a loop, a layer may run on past the end: it wraps round into the start.
    if (!rec.loop && l.start + length > *rec.length + 1e-9) fail("the layer runs past the end of the sound");
    bool held = rec.loop && !l.length;
    if (!l.envelopeSet) {
        l.attack = std::min(l.attack, length / 4);
        l.release = std::min(l.release, length / 2);
    }
    if (held && l.start > 0) fail("expected start 0 for a layer that holds through the loop (or give it a length)");
    if (!held && l.attack + l.release > length + 1e-9)
        fail("the envelope's attack and release are longer than the layer");
}

Recipe parse(std::string_view text, std::string_view name) {
    Recipe rec;
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        LineReader r(name, line);
        lastLine = line.number;
        std::string_view key = r.word("a setting");
        if (key == "layer") {
            if (!rec.length) r.fail("expected the sound's length before the first layer");
            rec.layers.push_back(Layer{});
            rec.layers.back().line = line.number;
            rec.layers.back().wave = readWave(r);
        } else if (!rec.layers.empty()) {
            if (key == "loop") r.fail("'loop' belongs before the first layer");
            readLayerSetting(r, key, rec.layers.back());
        } else if (key == "length") {
            rec.length = r.number("the sound's length in seconds", 0.001, kMaxSeconds);
        } else if (key == "level") {
            rec.level = r.number("the sound's level in LU", -20, 6);
        } else if (key == "loop") {
            rec.loop = true;
        } else {
            r.fail("unknown setting '" + std::string(key) + "' (expected length, level, loop or layer)");
        }
        r.end();
    }
    if (rec.layers.empty()) fail(name, lastLine, "expected at least one layer");
    for (Layer& l : rec.layers) finish(name, rec, l);
    return rec;
}

double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Attack, decay to the sustain level, and from releaseAt a release that reaches silence after
// release seconds; curved so the decay and release fall quickly at first, as struck things do.
struct Envelope {
    double attack, decay, sustain, release, releaseAt;

    double held(double t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (t < decay) {
            double x = 1 - t / decay;
            return sustain + (1 - sustain) * x * x;
        }
        return sustain;
    }
    double at(double t) const {
        if (t < releaseAt) return held(t);
        if (release <= 0) return 0;
        double x = std::max(0.0, 1 - (t - releaseAt) / release);
        return held(releaseAt) * x * x;
    }
};

// One play of a layer, `samples` long. Sweeps run over sweepSeconds and then hold their end value.
std::vector<double> renderHit(const Layer& l, double detune, Random& rng, std::size_t samples, double sweepSeconds,
                              const Envelope& env) {
    std::vector<double> out(samples);
    Svf lowpass, highpass;
    if (l.lowpass) lowpass.setCutoff(l.lowpass->from);
    if (l.highpass) highpass.setCutoff(l.highpass->from);
    double phase = 0, noiseFrom = rng.bipolar(), noiseTo = rng.bipolar();
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = double(i) / kRate;
        const double u = std::min(1.0, t / sweepSeconds);
        double hz = l.freq ? l.freq->at(u) * detune : 0;
        if (l.vibratoDepth > 0) hz *= std::exp2(l.vibratoDepth / 12 * std::sin(kTwoPi * l.vibratoRate * t));
        const double dt = hz / kRate;

        double x = 0;
        switch (l.wave) {
        case Wave::Sine:
            x = std::sin(kTwoPi * phase);
            break;
        case Wave::Square:
            x = (phase < 0.5 ? 1 : -1) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt);
            break;
        case Wave::Triangle:
            x = 1 - 4 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
            break;
        case Wave::Noise:
            x = l.freq ? noiseFrom + (noiseTo - noiseFrom) * phase : rng.bipolar();
            break;
        }
        phase += dt;
        if (phase >= 1) {
            phase -= std::floor(phase);
            noiseFrom = noiseTo;
            if (l.wave == Wave::Noise && l.freq) noiseTo = rng.bipolar();
        }

        if (l.lowpass) {
            if (l.lowpass->moves()) lowpass.setCutoff(l.lowpass->at(u));
            x = lowpass.process(x).low;
        }
        if (l.highpass) {
            if (l.highpass->moves()) highpass.setCutoff(l.highpass->at(u));
            x = highpass.process(x).high;
        }
        double gain = env.at(t) * l.volume;
        if (l.tremoloDepth > 0) gain *= 1 - l.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * l.tremoloRate * t));
        out[i] = x * gain;
    }
    return out;
}

// Scales the sound to its loudness on a small speaker (peaks permitting) and rounds it to 16 bits.
Pcm finishLevel(const std::vector<double>& mix, const Recipe& rec) {
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    Pcm pcm;
    pcm.rate = kRate;
    pcm.channels = 1;
    pcm.samples.resize(mix.size());
    auto render = [&](double gain) {
        for (std::size_t i = 0; i < mix.size(); ++i) pcm.samples[i] = int16_t(std::lround(mix[i] * gain * 32767));
    };
    // Measured with the peak at the ceiling, then turned down to the loudness wanted.
    const double ceiling = peak > 0 ? kEffectPeak / peak : 0;
    render(ceiling);
    if (peak > 0)
        render(ceiling *
               std::min(1.0,
                        std::pow(10.0, (kEffectLoudness + rec.level - playedLoudness(pcm, Curve::SmallSpeaker)) / 20)));
    return pcm;
}

// The sound's length in samples. A loop lasts its length; a one-shot ends where its last layer
// falls silent: a layer that decays to a sustain of 0 before its release is silent from then on,
// any other at its own end. A repeating layer's last play may start as late as its end allows.
// Known from the recipe alone, so the length is the same whether or not the sound is rendered.
std::size_t soundSamples(const Recipe& rec) {
    const std::size_t n = std::max<std::size_t>(1, toSamples(*rec.length));
    if (rec.loop) return n;
    double end = 0;
    for (const Layer& l : rec.layers) {
        const double length = l.length.value_or(*rec.length - l.start);
        const double decayed = l.attack + l.decay;
        const double sounding = l.sustain == 0 && length - l.release >= decayed ? decayed : length;
        const double lastStart = l.repeatEvery > 0 ? std::max(l.start, *rec.length - length) : l.start;
        end = std::max(end, lastStart + sounding);
    }
    return std::clamp<std::size_t>(toSamples(end), 1, n);
}

}  // namespace

ClipInfo effectInfo(std::string_view recipe, std::string_view nameForErrors) {
    return {kRate, 1, soundSamples(parse(recipe, nameForErrors))};
}

Pcm synthesizeEffect(std::string_view recipe, std::string_view nameForErrors) {
    const Recipe rec = parse(recipe, nameForErrors);
    const std::size_t n = std::max<std::size_t>(1, toSamples(*rec.length));
    // A loop renders its held layers this far past the end and fades that into the start.
    const std::size_t overrun = rec.loop ? std::max<std::size_t>(1, std::min(toSamples(0.1), n / 4)) : 0;
    std::vector<double> mix(n + overrun), wrapped(n);

    for (std::size_t index = 0; index < rec.layers.size(); ++index) {
        const Layer& l = rec.layers[index];
        Random rng(0x5eed + 7919 * index);
        const bool held = rec.loop && !l.length;
        const double length = l.length.value_or(*rec.length - l.start);
        const Envelope env{l.attack, l.decay, l.sustain, l.release,
                           held ? std::numeric_limits<double>::infinity() : length - l.release};

        std::vector<double> starts{l.start};
        if (l.repeatEvery > 0) {
            // In a loop, repeats run all the way round and wrap; otherwise each ends with the sound.
            const double last = rec.loop ? *rec.length - 1e-9 : *rec.length - length + 1e-9;
            for (double t = l.start + l.repeatEvery; t < last; t += l.repeatEvery) {
                double jittered = t + l.repeatJitter * rng.bipolar();
                starts.push_back(rec.loop ? std::fmod(jittered + *rec.length, *rec.length)
                                          : std::clamp(jittered, 0.0, *rec.length - length));
            }
        }
        for (double start : starts) {
            const double detune = l.spread > 0 ? std::exp2(l.spread * rng.bipolar() / 12) : 1;
            const std::size_t at = std::min(toSamples(start), n - 1);
            if (rec.loop && !held) {
                auto hit = renderHit(l, detune, rng, toSamples(length), length, env);
                for (std::size_t i = 0; i < hit.size(); ++i) wrapped[(at + i) % n] += hit[i];
            } else {
                const std::size_t room = mix.size() - at;
                auto hit = renderHit(l, detune, rng, held ? room : std::min(toSamples(length), room), length, env);
                for (std::size_t i = 0; i < hit.size(); ++i) mix[at + i] += hit[i];
            }
        }
    }

    for (std::size_t i = 0; i < overrun; ++i) {
        // Equal-power cross-fade: held layers are mostly noise, whose two ends are unrelated.
        double angle = (i + 0.5) / double(overrun) * (kTwoPi / 4);
        mix[i] = mix[i] * std::sin(angle) + mix[n + i] * std::cos(angle);
    }
    for (std::size_t i = 0; i < n; ++i) mix[i] += wrapped[i];
    mix.resize(soundSamples(rec));
    return finishLevel(mix, rec);
}

}  // namespace engine::media
