#include "engine/media/detail/instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::media::detail {
namespace {

constexpr double kMaxRing = 3.0;      // seconds a ringing note may last at most
constexpr double kInaudible = 0.005;  // -46 dB below a note's peak, where its ringing stops
constexpr double kLongestNote = 600;  // seconds: no note outlasts the longest score

const std::vector<Instrument>& instruments() {
    // One instrument a line.
    // clang-format off
    static const std::vector<Instrument> all = {
        {"soft", Kind::Melodic, 0.012, 0.15, true, {{1, 1, 1.5}, {2, 0.3, 0.7}, {3, 0.1, 0.4}, {4, 0.04, 0.25}}},
        {"marimba", Kind::Melodic, 0.0015, 0.05, false, {{1, 1, 0.35}, {3.93, 0.22, 0.06}, {9.2, 0.05, 0.02}}},
        {"pluck", Kind::Melodic, 0.002, 0.08, true, {{1, 1, 0.9}, {2, 0.5, 0.45}, {3, 0.3, 0.3}, {4, 0.18, 0.2}, {5, 0.1, 0.15}}},
        {"bell", Kind::Melodic, 0.002, 0.3, false, {{1, 1, 0.75}, {2, 0.2, 0.4}, {2.76, 0.12, 0.2}, {5.4, 0.05, 0.08}}},
        {"bass", Kind::Melodic, 0.008, 0.07, true, {{1, 1, 1.2}, {2, 0.45, 0.5}, {3, 0.15, 0.3}, {4, 0.05, 0.2}}},
        {"pickbass", Kind::Melodic, 0.003, 0.05, true, {{1, 0.5, 0.9}, {2, 1, 0.45}, {3, 0.6, 0.25}, {4, 0.35, 0.15}, {5, 0.18, 0.1}, {6, 0.08, 0.07}}, 0, 0.8},
        {"upright", Kind::Melodic, 0.006, 0.09, true, {{1, 0.6, 0.5}, {2, 1, 0.3}, {3, 0.4, 0.15}, {4, 0.15, 0.08}}, 0, 0.9},
        {"synbass", Kind::Melodic, 0.004, 0.05, true, {{1, 0.8, 0.6}, {2, 0.2, 0.3}, {3, 0.5, 0.22}, {5, 0.28, 0.13}, {7, 0.14, 0.08}, {9, 0.07, 0.05}}, 0, 0.8},
        {"tuba", Kind::Melodic, 0.035, 0.08, true, {{1, 0.7, 0}, {2, 1, 0}, {3, 0.55, 0}, {4, 0.28, 0}, {5, 0.12, 0}}, 0, 0.5},
        {"reed", Kind::Melodic, 0.02, 0.08, true, {{1, 1, 0}, {1.003, 0.8, 0}, {2, 0.5, 0}, {2.006, 0.4, 0}, {3, 0.3, 0}, {4, 0.15, 0}, {5, 0.08, 0}}, 0, 0.4},
        {"flute", Kind::Melodic, 0.06, 0.1, true, {{1, 1, 0}, {2, 0.2, 0}, {3, 0.06, 0}}, 0.004, 0.8},
        {"pad", Kind::Melodic, 0.3, 0.6, true, {{1, 1, 0}, {1.004, 0.6, 0}, {2, 0.25, 0}, {3, 0.08, 0}}, 0, 0.5},
        {"kick", Kind::Kick, 0, 0, true, {}},
        {"snare", Kind::Snare, 0, 0, true, {}},
        {"shaker", Kind::Shaker, 0, 0, true, {}},
        {"block", Kind::Block, 0, 0, true, {}},
        {"rim", Kind::Rim, 0, 0, true, {}},
        {"clap", Kind::Clap, 0, 0, true, {}},
        {"tambourine", Kind::Tambourine, 0, 0, true, {}},
        {"tom", Kind::Tom, 0, 0, true, {}},
        {"brush", Kind::Brush, 0, 0, true, {}},
    };
    // clang-format on
    return all;
}

// Fades out the last few milliseconds, so a note whose ringing is cut short does not click.
void fadeTail(std::vector<float>& note) {
    std::size_t fade = std::min(note.size() / 4, toSamples(0.03));
    for (std::size_t i = 0; i < fade; ++i) note[note.size() - 1 - i] *= float(i) / float(fade);
}

// Adds amp * fall^i * sin(w i) to out. Eight interleaved phasors, each stepped by the rotation
// and decay of eight samples, keep the work free of a sample-to-sample dependency.
void addPartial(float* out, std::size_t n, double w, double amp, double fall) {
    constexpr int kLanes = 8;
    float re[kLanes], im[kLanes];
    for (int j = 0; j < kLanes; ++j) {
        double a = amp * std::pow(fall, j);
        re[j] = float(a * std::cos(w * j));
        im[j] = float(a * std::sin(w * j));
    }
    const double stepAmp = std::pow(fall, kLanes);
    const auto rr = float(stepAmp * std::cos(w * kLanes)), ri = float(stepAmp * std::sin(w * kLanes));
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        for (int j = 0; j < kLanes; ++j) out[i + j] += im[j];
        for (int j = 0; j < kLanes; ++j) {
            float r = re[j] * rr - im[j] * ri;
            im[j] = re[j] * ri + im[j] * rr;
            re[j] = r;
        }
    }
    for (int j = 0; i < n; ++i, ++j) out[i] += im[j];
}

// The same with a frequency that follows `bend` (a factor per sample), read from the sine table.
void addBentPartial(float* out, std::size_t n, double hz, double amp, double fall, const std::vector<float>& bend) {
    const double step = SineTable::step(hz);
    uint32_t phase = 0;
    for (std::size_t i = 0; i < n; ++i, amp *= fall) {
        out[i] += float(SineTable::at(phase) * amp);
        phase += uint32_t(step * bend[i]);
    }
}

// An exponential fall to 1/e in tau seconds, one sample at a time.
class Decay {
public:
    explicit Decay(double tau) : k_(std::exp(-1.0 / (tau * kRate))) {}
    double next() {
        double v = v_;
        v_ *= k_;
        return v;
    }

private:
    double v_ = 1, k_;
};

// A hit of noise and no tone: band-passed, then low-passed, rising over `attack` seconds and
// falling to 1/e in `fall` seconds.
struct NoiseHit {
    double length, bandHz, bandQ, lowHz, attack, fall, gain;
};

void renderNoiseHit(const NoiseHit& hit, Random& rng, std::vector<float>& note) {
    note.assign(toSamples(hit.length), 0.0f);
    Svf band, low;
    band.setCutoff(hit.bandHz, hit.bandQ);
    low.setCutoff(hit.lowHz);
    Decay fall(hit.fall);
    for (std::size_t i = 0; i < note.size(); ++i) {
        double env = std::min(1.0, i / (hit.attack * kRate)) * fall.next();
        note[i] = float(low.process(band.process(rng.bipolar()).band).low * env * hit.gain);
    }
}

}  // namespace

const Instrument* findInstrument(std::string_view name) {
    for (const Instrument& i : instruments())
        if (i.name == name) return &i;
    return nullptr;
}

std::string instrumentNames() {
    std::string names;
    for (const Instrument& i : instruments()) names += (names.empty() ? "" : ", ") + std::string(i.name);
    return names;
}

void renderNote(const Instrument& inst, double hz, std::size_t gate, std::vector<float>& note) {
    // Higher notes die away faster, lower ones ring longer.
    const double pitchDecay = std::clamp(std::sqrt(261.63 / hz), 0.5, 2.0);
    // How long a partial takes to fall to a level: a note rings until its partials are lost under
    // the mix, each partial is worked out until it is far below that.
    auto secondsTo = [&](const Partial& p, double level) {
        return p.decay > 0 ? p.decay * pitchDecay * std::log(std::max(1.0, p.level / level))
                           : std::numeric_limits<double>::infinity();
    };
    double ring = 0;
    for (const Partial& p : inst.partials) ring = std::max(ring, secondsTo(p, kInaudible));
    const double length = inst.damped ? std::min(ring, double(gate) / kRate + inst.release) : std::min(ring, kMaxRing);
    note.assign(toSamples(length) + 1, 0.0f);
    const std::size_t n = note.size();

    // Vibrato (the flute) comes in gently after the attack.
    std::vector<float> bend;
    if (inst.vibrato > 0) {
        bend.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / kRate;
            bend[i] = float(1 + inst.vibrato * std::min(1.0, t / 0.3) * std::sin(kTwoPi * 5.2 * t));
        }
    }
    for (const Partial& p : inst.partials) {
        const double f = hz * p.ratio;
        if (f > kRate * 0.45) continue;
        const double amp = p.level * inst.gain;
        const double fall = p.decay > 0 ? std::exp(-1.0 / (p.decay * pitchDecay * kRate)) : 1.0;
        const std::size_t len = std::min(n, toSamples(std::min(secondsTo(p, kInaudible / 10), kLongestNote)));
        if (bend.empty()) addPartial(note.data(), len, kTwoPi * f / kRate, amp, fall);
        else addBentPartial(note.data(), len, f, amp, fall, bend);
    }

    const std::size_t attack = std::max<std::size_t>(1, toSamples(inst.attack));
    for (std::size_t i = 0; i < std::min(attack, n); ++i) note[i] *= float(i) / float(attack);
    if (inst.damped) {
        const double release = std::max(1.0, inst.release * kRate);
        for (std::size_t i = gate; i < n; ++i) {
            double x = std::max(0.0, 1 - double(i - gate) / release);
            note[i] *= float(x * x);
        }
    }
    fadeTail(note);
}

void renderHit(const Instrument& inst, Random& rng, std::vector<float>& note) {
    switch (inst.kind) {
    case Kind::Kick: {
        // A soft thump: a sine falling from about 140 Hz to 50 Hz.
        note.assign(toSamples(0.3), 0.0f);
        Decay body(0.11), drop(0.03);
        uint32_t phase = 0;
        for (std::size_t i = 0; i < note.size(); ++i) {
            note[i] = float(SineTable::at(phase) * body.next() * std::min(1.0, i / (0.001 * kRate)));
            phase += SineTable::step(50 + 90 * drop.next());
        }
        break;
    }
    case Kind::Snare: {
        // A brushed snare: band-passed noise over a short low tone.
        note.assign(toSamples(0.3), 0.0f);
        Svf band;
        band.setCutoff(1800, 0.8);
        Decay rattle(0.07), thud(0.04);
        const uint32_t step = SineTable::step(190);
        uint32_t phase = 0;
        for (std::size_t i = 0; i < note.size(); ++i, phase += step) {
            double v = band.process(rng.bipolar()).band * rattle.next() + 0.4 * SineTable::at(phase) * thud.next();
            note[i] = float(v * std::min(1.0, i / (0.002 * kRate)));
        }
        break;
    }
    case Kind::Shaker: {
        // Beads: noise between 4.5 and 8 kHz, bright without the hiss above.
        note.assign(toSamples(0.18), 0.0f);
        Svf high, low1, low2;
        high.setCutoff(4500);
        low1.setCutoff(8000);
        low2.setCutoff(8000);
        Decay fall(0.035);
        for (std::size_t i = 0; i < note.size(); ++i) {
            double env = std::min(1.0, i / (0.008 * kRate)) * fall.next();
            note[i] = float(low2.process(low1.process(high.process(rng.bipolar()).high).low).low * env);
        }
        break;
    }
    case Kind::Block: {
        // A wood block: two short inharmonic tones.
        note.assign(toSamples(0.15), 0.0f);
        Decay low(0.03), high(0.012);
        const uint32_t stepA = SineTable::step(880), stepB = SineTable::step(880 * 2.57);
        uint32_t a = 0, b = 0;
        for (std::size_t i = 0; i < note.size(); ++i, a += stepA, b += stepB) {
            double v = SineTable::at(a) * low.next() + 0.4 * SineTable::at(b) * high.next();
            note[i] = float(v * std::min(1.0, i / (0.0005 * kRate)) * 0.8);
        }
        break;
    }
    case Kind::Rim: {
        // A rim click: two short wooden tones and a tick of bright noise.
        note.assign(toSamples(0.08), 0.0f);
        Svf band;
        band.setCutoff(3200, 1.5);
        Decay tone(0.012), tick(0.004);
        const uint32_t stepA = SineTable::step(1650), stepB = SineTable::step(820);
        uint32_t a = 0, b = 0;
        for (std::size_t i = 0; i < note.size(); ++i, a += stepA, b += stepB) {
            double v = (0.6 * SineTable::at(a) + 0.4 * SineTable::at(b)) * tone.next() +
                       band.process(rng.bipolar()).band * tick.next();
            note[i] = float(v * std::min(1.0, i / (0.0005 * kRate)));
        }
        break;
    }
    case Kind::Clap: {
        // Hands: three quick bursts of band-passed noise, then a short room tail.
        note.assign(toSamples(0.25), 0.0f);
        Svf band;
        band.setCutoff(1300, 1.2);
        Decay tail(0.06);
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = double(i) / kRate;
            const double burst = t < 0.03 ? std::exp(-std::fmod(t, 0.01) / 0.003) : 0.0;
            const double env = std::max(burst, 0.6 * tail.next() * (t >= 0.02)) * std::min(1.0, t / 0.0008);
            note[i] = float(band.process(rng.bipolar()).band * env * 1.6);
        }
        break;
    }
    case Kind::Tambourine:
        // Jingles: noise in a band around 6 kHz, kept under 9 kHz so it shimmers without hiss.
        renderNoiseHit({0.2, 6000, 2.0, 8000, 0.002, 0.06, 1.4}, rng, note);
        break;
    case Kind::Tom: {
        // A soft hand tom: a sine falling from about 240 Hz to 170 Hz, above the bass, with a
        // faint overtone.
        note.assign(toSamples(0.35), 0.0f);
        Decay body(0.13), drop(0.05), over(0.04);
        uint32_t phase = 0, phase2 = 0;
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double hz = 170 + 70 * drop.next();
            double v = SineTable::at(phase) * body.next() + 0.25 * SineTable::at(phase2) * over.next();
            note[i] = float(v * std::min(1.0, i / (0.002 * kRate)));
            phase += SineTable::step(hz);
            phase2 += SineTable::step(hz * 1.58);
        }
        break;
    }
    case Kind::Brush:
        // A brush swept on a snare: soft-edged noise in the middle band, no tone.
        renderNoiseHit({0.22, 2600, 0.6, 6000, 0.012, 0.07, 1.0}, rng, note);
        break;
    case Kind::Melodic:
        break;
    }
    fadeTail(note);
}

}  // namespace engine::media::detail
