#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int rate, double releaseSeconds) : release_(1 - std::exp(-1 / (releaseSeconds * rate))) {}

void Limiter::process(int16_t* samples, std::size_t count, int channels) {
    if (channels < 1) return;
    const double makeup = 1 / kMixHeadroom / 32768;
    for (std::size_t frame = 0; frame + std::size_t(channels) <= count; frame += std::size_t(channels)) {
        double peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(samples[frame + std::size_t(c)] * makeup));
        // The gain recovers smoothly but drops at once to what this frame needs: all channels
        // together, so the stereo picture stays put.
        gain_ += (1 - gain_) * release_;
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < channels; ++c) {
            int16_t& s = samples[frame + std::size_t(c)];
            s = int16_t(std::clamp(std::lround(s * makeup * gain_ * 32768), -32768L, 32767L));
        }
    }
}

}  // namespace engine
