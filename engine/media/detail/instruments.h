#pragma once
// The score's instruments: what each is made of, and one note or hit of it rendered on its own at
// full strength (the score renderer places, scales and pans it).
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/detail/dsp.h"

namespace engine::media::detail {

// A sine partial of a melodic instrument: frequency ratio, level and the time it takes to fall to
// 1/e at middle C (higher notes die away faster, as on real instruments); 0 holds the level.
struct Partial {
    double ratio, level, decay;
};

enum class Kind { Melodic, Kick, Snare, Shaker, Block, Rim, Clap, Tambourine, Tom, Brush };

struct Instrument {
    std::string_view name;
    Kind kind = Kind::Melodic;
    double attack = 0, release = 0;
    bool damped = true;  // stops with its release when the note ends; otherwise rings out
    std::vector<Partial> partials;
    double vibrato = 0;  // depth as a fraction of the frequency
    double gain = 1;

    bool percussion() const { return kind != Kind::Melodic; }
};

// The instrument of that name, or null.
const Instrument* findInstrument(std::string_view name);
// Every instrument's name, for messages: "soft, marimba, ...".
std::string instrumentNames();

// A melodic note at `hz`, held for `gate` samples, with its release or ringing after.
void renderNote(const Instrument& inst, double hz, std::size_t gate, std::vector<float>& note);
// A percussion hit; its noise comes from rng.
void renderHit(const Instrument& inst, Random& rng, std::vector<float>& note);

}  // namespace engine::media::detail
