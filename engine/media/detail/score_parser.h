#pragma once
// Reading a score's text (the format is in score.h) into its header and its voices' notes, laid
// out in the order the form plays them over the whole piece.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/detail/dsp.h"
#include "engine/media/detail/instruments.h"

namespace engine::media::detail {

constexpr int64_t kQuarter = 960;  // ticks: fine enough for dotted and triplet 32nds

struct Event {
    int64_t tick = 0, length = 0;
    std::vector<int> notes;  // MIDI numbers; empty for a percussion hit
};

// A stretch of bars that the form plays, once or more.
struct Section {
    std::string name;
    int bars = 0, line = 0;
};

// One place in the form: a section, plain ("A") or one of its variants ("A.2"), where the voices
// that have a part for the variant play it instead of their part for the section.
struct Play {
    const Section* section = nullptr;
    std::string variant;  // empty for the plain section

    // "A" or "A.2", as the form and a voice's "part" line write it.
    std::string name() const { return variant.empty() ? section->name : section->name + "." + variant; }
};

struct Voice {
    std::string name;
    const Instrument* instrument = nullptr;
    double volume = 1, pan = 0, echo = 0;
    std::vector<Event> events;  // over the whole piece, in order
};

struct Score {
    double tempo = 0;
    int beats = 4, unit = 4, bars = 0;
    double swing = 0.5, echoBeats = 0.75, echoFeedback = 0.35;
    std::vector<Section> sections;  // complete before the form points into them
    std::vector<Play> form;         // the sections in the order they play
    std::vector<Voice> voices;

    int64_t beatTicks() const { return 4 * kQuarter / unit; }
    int64_t barTicks() const { return beats * beatTicks(); }
    int64_t totalTicks() const { return bars * barTicks(); }
    // Sample index of a tick: swing bends each quarter note so its second eighth starts later.
    int64_t sampleAt(int64_t tick) const {
        double beat = double(tick / kQuarter), frac = double(tick % kQuarter) / kQuarter;
        frac = frac < 0.5 ? frac * 2 * swing : swing + (frac - 0.5) * 2 * (1 - swing);
        return std::llround((beat + frac) * 60 / tempo * kRate);
    }
};

// Throws std::runtime_error "NAME:LINE: what was expected" on a bad score.
Score parseScore(std::string_view text, std::string_view nameForErrors);

}  // namespace engine::media::detail
