#pragma once
// The limiter on the final mix. The voices are mixed with headroom (each at `kMixHeadroom` of its
// volume) so their sum never clamps; the limiter restores the level and rides the gain down just
// enough that no sample passes the ceiling, then lets it back up over about a tenth of a second.
// Quiet passages go through unchanged; a loud pile-up of sounds is turned down instead of clipped.
#include <cstddef>
#include <cstdint>

namespace engine {

class Limiter {
public:
    static constexpr double kMixHeadroom = 0.5;
    static constexpr double kCeiling = 0.89;  // -1 dBFS

    explicit Limiter(int rate = 44100, double releaseSeconds = 0.1);
    // Interleaved 16-bit frames mixed at kMixHeadroom, limited in place.
    void process(int16_t* samples, std::size_t count, int channels);
    double gain() const { return gain_; }

private:
    double gain_ = 1;
    double release_;  // share of the way back to unity gain a sample
};

}  // namespace engine
