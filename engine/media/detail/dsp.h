#pragma once
// Small signal-processing parts shared by the effect synthesiser and the score renderer.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace engine::media::detail {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

inline std::size_t toSamples(double seconds) { return std::size_t(std::llround(seconds * kRate)); }

// A fixed-seed generator (PCG32), so the same recipe always renders the same noise on every
// platform, which the standard distributions do not promise.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) { next(); }
    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        auto rot = uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
    double unit() { return next() * (1.0 / 4294967296.0); }  // [0, 1)
    double bipolar() { return unit() * 2 - 1; }              // [-1, 1)

private:
    uint64_t state_;
};

// A sine read from a table by a 32-bit phase (a full turn is 2^32), with linear interpolation:
// much cheaper than std::sin and accurate to about 1e-6.
class SineTable {
public:
    static float at(uint32_t phase) {
        static const SineTable table;
        uint32_t i = phase >> kFracBits;
        float frac = float(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
        return table.v_[i] + (table.v_[i + 1] - table.v_[i]) * frac;
    }
    // The phase step per sample of a frequency in Hz.
    static uint32_t step(double hz) { return uint32_t(int64_t(std::llround(hz / kRate * 4294967296.0))); }

private:
    static constexpr int kBits = 12, kFracBits = 32 - kBits, kSize = 1 << kBits;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v_[i] = float(std::sin(kTwoPi * i / kSize));
    }
    float v_[kSize + 1];
};

// A two-pole state-variable filter (topology-preserving form): stable under fast cutoff sweeps.
class Svf {
public:
    void setCutoff(double hz, double q = 0.7071) {
        g_ = std::tan(std::numbers::pi * std::min(hz, kRate * 0.45) / kRate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g_ * (g_ + k_));
    }
    struct Out {
        double low, band, high;
    };
    Out process(double x) {
        double v1 = a1_ * (ic1_ + g_ * (x - ic2_));
        double v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    double g_ = 0, k_ = 1.4142, a1_ = 1, ic1_ = 0, ic2_ = 0;
};

}  // namespace engine::media::detail
