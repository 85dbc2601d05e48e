/*
 * Turns 16-bit samples into loudness, spectral-share and peak figures by running each channel
 * through chains of second-order filters and summing squared outputs. LoudnessMeter does this in
 * resumable stretches: the constructor fixes the block, hop and span sizes, measure fills power_
 * span by span in order, and result gates and averages blocks built from those spans. The energy
 * shares and the octave profile put other chains through the same span summing and divide by the
 * unfiltered energy. Sample and sum peaks are taken straight from the samples, with no filtering.
 */
#include "engine/media/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <vector>

namespace engine::media {
namespace {

// Serves both as the first gate and as the lowest value result returns.
constexpr double kSilence = -70;

// A second-order filter section (direct form I).
struct Biquad {
    // Coefficients are already divided by a0, which is why process never uses it. The defaults
    // pass the input through unchanged.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be overwritten first: x2 takes x1 before x1 takes the new sample,
        // and likewise for y.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Bilinear transform with the tangent pre-warping the cutoff, so the corner lands on hz at any
// rate. hz must lie below half the rate, where the tangent is still positive. Gain is 0 at DC and
// 1 at the top of the band.
Biquad highPass(double hz, double q, int rate) {
    double k = std::tan(std::numbers::pi * hz / rate), a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = 1 / a0, f.b1 = -2 / a0, f.b2 = 1 / a0;
    f.a1 = 2 * (k * k - 1) / a0, f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// Shares its poles with the high-pass. Scaling by k squared and flipping the sign of b1 moves the
// zeros from DC to half the rate and makes the gain at DC 1.
Biquad lowPass(double hz, double q, int rate) {
    Biquad f = highPass(hz, q, rate);
    const double k2 = std::pow(std::tan(std::numbers::pi * hz / rate), 2);
    f.b0 *= k2, f.b1 *= -k2, f.b2 *= k2;
    return f;
}

// Butterworth sections: the Qs of a fourth- and an eighth-order filter.
constexpr double kFourthOrder[] = {0.5411961, 1.3065630};
// Each section's gain at the cutoff equals its Q, and the four multiply to 0.7071, so the whole
// chain is 3 dB down there and passes half the energy of a tone exactly at the cutoff.
constexpr double kEighthOrder[] = {0.5097955, 0.6013449, 0.8999762, 2.5629154};

// The two stages of the K-weighting curve, derived for any sample rate from their analogue form.
std::vector<Biquad> kWeighting(int rate) {
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate), q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    Biquad shelf;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2 * (k * k - 1) / a0;
    shelf.a2 = (1 - k / q + k * k) / a0;
    Biquad low = highPass(38.13547087602444, 0.5003270373238773, rate);
    low.b0 = 1, low.b1 = -2, low.b2 = 1;  // the curve's reference gain
    return {shelf, low};
}

std::vector<Biquad> chainFor(Curve curve, int rate) {
    std::vector<Biquad> chain;
    if (curve == Curve::SmallSpeaker) chain.push_back(highPass(300, std::numbers::sqrt2 / 2, rate));
    for (const Biquad& f : kWeighting(rate)) chain.push_back(f);
    return chain;
}

// Runs spans [first, last) of each channel through that channel's own chain (`perChannel` filters
// a channel in `chains`) and adds the squared outputs over each span (the last may be shorter)
// to power[k]. Sums, not a value a frame: measuring a long track then needs a few doubles a
// second, not a copy of it eight times its size.
void addSpans(const Pcm& pcm, Biquad* chains, std::size_t perChannel, std::size_t span, std::size_t first,
              std::size_t last, std::vector<double>& power) {
    const std::size_t frames = pcm.frames();
    for (int c = 0; c < pcm.channels; ++c) {
        Biquad* chain = chains + std::size_t(c) * perChannel;
        // i runs on from span to span, so the filters see one unbroken stream. Because their state
        // also outlives the call, a caller working in stretches must pass adjoining ranges in
        // order, each once; a skipped or repeated span would corrupt what follows.
        for (std::size_t k = first, i = first * span; k < last; ++k) {
            double sum = 0;
            for (const std::size_t end = std::min(frames, i + span); i < end; ++i) {
                double x = pcm.samples[i * std::size_t(pcm.channels) + std::size_t(c)] / 32768.0;
                for (std::size_t f = 0; f < perChannel; ++f) x = chain[f].process(x);
                sum += x * x;
            }
            // Channels add into the same span with equal weight, so identical stereo channels
            // measure 3 dB above one of them alone.
            power[k] += sum;
        }
    }
}

// Every channel's chains, each a fresh copy of `chain`.
std::vector<Biquad> chainsFor(const Pcm& pcm, const std::vector<Biquad>& chain) {
    std::vector<Biquad> chains;
    for (int c = 0; c < pcm.channels; ++c) chains.insert(chains.end(), chain.begin(), chain.end());
    return chains;
}

std::vector<double> filteredPower(const Pcm& pcm, const std::vector<Biquad>& chain, std::size_t span) {
    std::vector<double> power((pcm.frames() + span - 1) / span);
    std::vector<Biquad> chains = chainsFor(pcm, chain);
    addSpans(pcm, chains.data(), chain.size(), span, 0, power.size(), power);
    return power;
}

// Zero power maps to a level far below either gate instead of the minus infinity of log10(0).
double toLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -1e9; }

}  // namespace

struct LoudnessMeter::Filters {
    std::vector<Biquad> chains;
    std::size_t perChannel = 0;
};

// Defaulted here, where Filters is complete, because unique_ptr needs the full type to delete it.
LoudnessMeter::~LoudnessMeter() = default;

// Blocks of 400 ms every 100 ms (the whole sound when shorter), summed from spans that both fit.
LoudnessMeter::LoudnessMeter(const Pcm& pcm, Curve curve) : pcm_(pcm) {
    // An empty sound leaves power_ empty and filters_ null; done is then true at once, so measure
    // returns before touching the filters.
    if (pcm.frames() == 0 || pcm.rate <= 0) return;
    block_ = std::min(pcm.frames(), std::size_t(pcm.rate) * 4 / 10);
    hop_ = std::max<std::size_t>(1, std::size_t(pcm.rate) / 10);
    // The greatest common divisor makes every block start and end fall on a span edge. At 44.1 kHz
    // a long sound has block 17640 and hop 4410, so span 4410 and four spans a block; a
    // 10000-frame sound is one block, with span 10.
    span_ = std::gcd(block_, hop_);
    power_.assign((pcm.frames() + span_ - 1) / span_, 0.0);
    const std::vector<Biquad> chain = chainFor(curve, pcm.rate);
    filters_ = std::make_unique<Filters>(Filters{chainsFor(pcm, chain), chain.size()});
}

bool LoudnessMeter::measure(std::size_t frames) {
    if (done()) return true;
    // At least one span is taken however small the request, so repeated calls always finish.
    const std::size_t last = std::min(power_.size(), next_ + std::max<std::size_t>(1, frames / span_));
    addSpans(pcm_, filters_->chains.data(), filters_->perChannel, span_, next_, last, power_);
    next_ = last;
    return done();
}

bool LoudnessMeter::done() const { return next_ >= power_.size(); }

double LoudnessMeter::result() const {
    if (power_.empty()) return kSilence;
    std::vector<double> blocks;
    // Only blocks lying wholly inside the sound count; a tail that fills no further block is left
    // out. Both divisions by span_ below are exact.
    for (std::size_t start = 0; start + block_ <= pcm_.frames(); start += hop_) {
        double sum = 0;
        for (std::size_t k = start / span_; k < (start + block_) / span_; ++k) sum += power_[k];
        blocks.push_back(sum / double(block_));
    }
    // Averages mean squares, not decibels, over the blocks above the gate; 0 means that none
    // passed.
    auto gatedMean = [&](double gate) {
        double total = 0;
        int n = 0;
        for (double b : blocks)
            if (toLufs(b) > gate) total += b, ++n;
        return n ? total / n : 0.0;
    };
    double ungated = gatedMean(kSilence);
    if (ungated <= 0) return kSilence;
    // With three blocks at 0.01 (-20.7 LUFS) and one at 0.0001 (-40.7), the ungated mean is -21.9,
    // the second gate -31.9, and the quiet block drops out, giving -20.7.
    return std::max(kSilence, toLufs(gatedMean(toLufs(ungated) - 10)));
}

double loudness(const Pcm& pcm, Curve curve) {
    LoudnessMeter meter(pcm, curve);
    // One call covers every whole span. A shorter last span may stay unmeasured, but no block
    // reaches into it, so the result is complete.
    meter.measure(pcm.frames());
    return meter.result();
}

double playedLoudness(const Pcm& pcm, Curve curve) {
    if (pcm.channels != 1) return loudness(pcm, curve);
    Pcm both{pcm.rate, 2, {}};
    both.samples.reserve(2 * pcm.samples.size());
    // Doubling the samples rather than adding 3 dB to the result lets the raised level count at
    // the -70 gate too.
    for (int16_t s : pcm.samples) both.samples.insert(both.samples.end(), {s, s});
    return loudness(both, curve);
}

double peakLevel(const Pcm& pcm) {
    int p = 0;
    // -32768 has magnitude 32768 as an int, so the peak can reach exactly 1.
    for (int16_t s : pcm.samples) p = std::max(p, std::abs(int(s)));
    return p / 32768.0;
}

namespace {

double totalEnergy(const Pcm& pcm) {
    double total = 0;
    for (int16_t s : pcm.samples) total += (s / 32768.0) * (s / 32768.0);
    return total;
}

double energyThrough(const Pcm& pcm, const std::vector<Biquad>& chain) {
    double sum = 0;
    // The span length does not affect the total, as all spans are added up; it only has to be at
    // least 1.
    for (double p : filteredPower(pcm, chain, std::size_t(std::max(1, pcm.rate / 10)))) sum += p;
    return sum;
}

double shareThrough(const Pcm& pcm, const std::vector<Biquad>& chain) {
    const double total = totalEnergy(pcm);
    // Both energies are sums over the same samples and scale, so length and level cancel. Silence
    // gives 0 rather than a division by zero.
    return total > 0 ? energyThrough(pcm, chain) / total : 0;
}

}  // namespace

double energyShareAbove(const Pcm& pcm, double hz) {
    std::vector<Biquad> chain;
    for (double q : kEighthOrder) chain.push_back(highPass(hz, q, pcm.rate));
    return shareThrough(pcm, chain);
}

double energyShareBelow(const Pcm& pcm, double hz) {
    std::vector<Biquad> chain;
    for (double q : kEighthOrder) chain.push_back(lowPass(hz, q, pcm.rate));
    return shareThrough(pcm, chain);
}

std::array<double, kOctaveBands> octaveProfile(const Pcm& pcm) {
    std::array<double, kOctaveBands> profile{};
    const double total = totalEnergy(pcm);
    for (std::size_t band = 0; band < kOctaveBands; ++band) {
        // Bands an octave wide around 62.5 Hz * 2^band, each edge a fourth-order Butterworth.
        const double centre = 62.5 * std::pow(2.0, double(band));
        // A band whose upper edge reaches 0.45 of the rate gets no low-pass, as the tangent grows
        // without bound towards half the rate. At 44.1 kHz the 16000 Hz band would end at 22627
        // Hz, beyond 19845, so it stays open at the top.
        std::vector<Biquad> chain;
        for (double q : kFourthOrder) chain.push_back(highPass(centre / std::numbers::sqrt2, q, pcm.rate));
        if (centre * std::numbers::sqrt2 < 0.45 * pcm.rate)
            for (double q : kFourthOrder) chain.push_back(lowPass(centre * std::numbers::sqrt2, q, pcm.rate));
        const double energy = total > 0 ? energyThrough(pcm, chain) / total : 0;
        // The floor keeps the logarithm finite: an empty band, or any band of a silent sound,
        // reads -90 dB.
        profile[band] = 10 * std::log10(std::max(energy, 1e-9));
    }
    return profile;
}

double profileDistance(const std::array<double, kOctaveBands>& a, const std::array<double, kOctaveBands>& b) {
    // Bands far under the loud ones are not heard: below the floor they count as the floor.
    constexpr double kFloor = -30;
    // Levels of -80 and -35 both count as -30 and differ by 0; -80 against -20 differs by 10.
    double distance = 0;
    for (std::size_t band = 0; band < kOctaveBands; ++band)
        distance = std::max(distance, std::abs(std::max(a[band], kFloor) - std::max(b[band], kFloor)));
    return distance;
}

double sumPeak(const Pcm& bed, const Pcm& over, std::size_t at, bool loop) {
    double p = 0;
    const std::size_t frames = bed.frames(), overFrames = over.frames();
    for (std::size_t i = 0; i < frames; ++i) {
        // i >= at comes first because the unsigned i - at would wrap below it, and overFrames > 0
        // guards the modulo. With 4 frames laid at 3, frames 3 to 6 are covered; looping, frame 8
        // takes frame 1 of the overlay.
        const bool covered = i >= at && overFrames > 0 && (loop || i - at < overFrames);
        for (int c = 0; c < bed.channels; ++c) {
            double v = bed.samples[i * std::size_t(bed.channels) + std::size_t(c)];
            if (covered) {
                std::size_t j = (i - at) % overFrames;
                // Bed channels beyond the overlay's last one reuse that last channel, which
                // spreads a mono sound to all of them.
                v += over.samples[j * std::size_t(over.channels) + std::size_t(std::min(c, over.channels - 1))];
            }
            p = std::max(p, std::abs(v) / 32768.0);
        }
    }
    return p;
}

}  // namespace engine::media
