#include "engine/media/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/detail/dsp.h"
#include "engine/media/detail/text.h"
#include "engine/media/loudness.h"

namespace engine::media {
namespace {

using namespace detail;

constexpr int64_t kQuarter = 960;  // ticks: fine enough for dotted and triplet 32nds
constexpr double kMaxSeconds = 600;
constexpr double kMusicLoudness = -24.0;  // LUFS: leaves the effects room to stand out
constexpr double kPeakCeiling = 0.89;     // -1 dBFS
constexpr double kMaxRing = 3.0;          // seconds a ringing note may last at most
constexpr double kInaudible = 0.005;      // -46 dB below a note's peak, where its ringing stops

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
};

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

struct Event {
    int64_t tick = 0, length = 0;
    std::vector<int> notes;  // MIDI numbers; empty for a percussion hit
};

// A stretch of bars that the form plays, once or more.
struct Section {
    std::string name;
    int bars = 0, line = 0;
};

struct Voice {
    int line = 0;
    std::string name;
    const Instrument* instrument = nullptr;
    double volume = 1, pan = 0, echo = 0;
    std::vector<Event> events;  // the notes being written; once the voice is read, the whole piece

    // While the voice is read: the section its notes are for (none: the whole piece), the notes
    // of the sections already written, where the next note goes and the last note value.
    const Section* part = nullptr;
    int partLine = 0;
    std::map<std::string, std::vector<Event>> parts;
    int64_t end = 0, value = kQuarter;
    bool sounding = false;  // whether a "_" has notes to hold
};

struct Score {
    double tempo = 0;
    int beats = 4, unit = 4, bars = 0;
    double swing = 0.5, echoBeats = 0.75, echoFeedback = 0.35;
    std::vector<Section> sections;     // complete before the form points into them
    std::vector<const Section*> form;  // the sections in the order they play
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
    const Section* section(std::string_view name) const {
        for (const Section& section : sections)
            if (section.name == name) return &section;
        return nullptr;
    }
    std::string sectionNames() const {
        std::string names;
        for (const Section& section : sections) names += (names.empty() ? "" : ", ") + section.name;
        return names;
    }
};

std::string barsText(int64_t bars) { return std::to_string(bars) + (bars == 1 ? " bar" : " bars"); }

// "7 bars and 2 beats"
std::string lengthText(const Score& s, int64_t ticks) {
    std::string text = barsText(ticks / s.barTicks());
    if (int64_t rest = ticks % s.barTicks()) text += " and " + numberText(double(rest) / s.beatTicks()) + " beats";
    return text;
}

// What a voice is writing, for messages: "voice 'bass'" or "part 'B' of voice 'bass'".
std::string writing(const Voice& v) {
    return (v.part ? "part '" + v.part->name + "' of " : std::string()) + "voice '" + v.name + "'";
}
// How long that is: "the score's 12 bars" or "section B's 4 bars".
std::string writingLengthText(const Score& s, const Voice& v) {
    return v.part ? "section " + v.part->name + "'s " + barsText(v.part->bars) : "the score's " + barsText(s.bars);
}
int64_t writingTicks(const Score& s, const Voice& v) { return v.part ? v.part->bars * s.barTicks() : s.totalTicks(); }

// A note value after "/": 1 2 4 8 16 32, dots, then an optional "t" for a triplet.
std::optional<int64_t> parseValue(std::string_view v) {
    std::size_t digits = 0;
    while (digits < v.size() && v[digits] >= '0' && v[digits] <= '9') ++digits;
    static constexpr std::array<std::string_view, 6> kValues{"1", "2", "4", "8", "16", "32"};
    auto it = std::find(kValues.begin(), kValues.end(), v.substr(0, digits));
    if (it == kValues.end()) return std::nullopt;
    int64_t ticks = 4 * kQuarter >> (it - kValues.begin()), add = ticks / 2;
    v.remove_prefix(digits);
    for (; v.starts_with('.'); v.remove_prefix(1), add /= 2) ticks += add;
    if (v == "t") {
        ticks = ticks * 2 / 3;
        v.remove_prefix(1);
    }
    if (!v.empty()) return std::nullopt;
    return ticks;
}

int wholeBars(LineReader& r) {
    double bars = r.number("the number of bars", 1, 512);
    if (bars != std::floor(bars)) r.fail("expected a whole number of bars, got '" + numberText(bars) + "'");
    return int(bars);
}

constexpr std::array<std::string_view, 7> kHeader{"tempo", "meter", "bars", "section", "form", "swing", "echo"};
constexpr std::string_view kSettings = "tempo, meter, bars, section, form, swing, echo or voice";

void readHeader(LineReader& r, int line, std::string_view key, Score& s) {
    if (key == "tempo") {
        s.tempo = r.number("the tempo in quarter notes a minute", 30, 300);
    } else if (key == "meter") {
        std::string_view m = r.word("a meter like 4/4");
        std::size_t slash = m.find('/');
        auto beats = parseNumber(m.substr(0, slash));
        auto unit = slash == std::string_view::npos ? std::nullopt : parseNumber(m.substr(slash + 1));
        if (!beats || !unit || *beats != std::floor(*beats) || *beats < 1 || *beats > 32 ||
            (*unit != 1 && *unit != 2 && *unit != 4 && *unit != 8 && *unit != 16))
            r.fail("expected a meter like 4/4 or 6/8, got '" + std::string(m) + "'");
        s.beats = int(*beats);
        s.unit = int(*unit);
    } else if (key == "bars") {
        if (!s.sections.empty()) r.fail("a score with sections takes its length from its form, not from 'bars'");
        s.bars = wholeBars(r);
    } else if (key == "section") {
        if (s.bars > 0 && s.form.empty())
            r.fail("a score with 'bars' has no sections (its voices play the whole piece)");
        if (!s.form.empty()) r.fail("'section' belongs before the form");
        Section section{std::string(r.word("the section's name")), 0, line};
        if (s.section(section.name)) r.fail("section '" + section.name + "' is already named");
        section.bars = wholeBars(r);
        s.sections.push_back(std::move(section));
    } else if (key == "form") {
        if (s.sections.empty()) r.fail("expected 'section' lines before the form");
        if (!s.form.empty()) r.fail("the score already has a form");
        s.bars = 0;
        do {
            std::string_view name = r.word("a section's name");
            const Section* section = s.section(name);
            if (!section)
                r.fail("unknown section '" + std::string(name) + "' (the score has " + s.sectionNames() + ")");
            s.form.push_back(section);
            s.bars += section->bars;
        } while (!r.done());
        if (s.bars > 512) r.fail("the form lasts " + barsText(s.bars) + ", more than 512");
    } else if (key == "swing") {
        s.swing = r.number("the swing", 0.5, 0.75);
    } else if (key == "echo") {
        s.echoBeats = r.number("the echo delay in quarter notes", 0.05, 4);
        s.echoFeedback = r.number("the echo feedback", 0, 0.8);
    }
}

Voice readVoice(LineReader& r, std::string_view name, const Score& s) {
    if (!s.sections.empty() && s.form.empty()) r.fail("expected a 'form' line after the sections");
    if (s.tempo == 0 || s.bars == 0) r.fail("expected tempo and bars (or sections and a form) before the first voice");
    for (const Section& section : s.sections)
        if (std::find(s.form.begin(), s.form.end(), &section) == s.form.end())
            fail(name, section.line, "section '" + section.name + "' is not in the form");
    if (double(s.totalTicks()) / kQuarter * 60 / s.tempo > kMaxSeconds)
        r.fail("the score is longer than " + numberText(kMaxSeconds) + " seconds");
    Voice v;
    v.name = r.word("the voice's name");
    std::string_view inst = r.word("an instrument");
    for (const Instrument& i : instruments())
        if (i.name == inst) v.instrument = &i;
    if (!v.instrument) {
        std::string names;
        for (const Instrument& i : instruments()) names += (names.empty() ? "" : ", ") + std::string(i.name);
        r.fail("unknown instrument '" + std::string(inst) + "' (expected one of " + names + ")");
    }
    while (!r.done()) {
        std::string_view option = r.word("a voice option");
        if (option == "volume") v.volume = r.number("the voice's volume", 0, 2);
        else if (option == "pan") v.pan = r.number("the voice's pan", -1, 1);
        else if (option == "echo") v.echo = r.number("the voice's echo send", 0, 1);
        else r.fail("unknown voice option '" + std::string(option) + "' (expected volume, pan or echo)");
    }
    return v;
}

// Checks that what the voice was writing (the whole piece or one part) is complete, and puts a
// finished part aside.
void finishWriting(std::string_view name, const Score& s, Voice& v) {
    if (v.end != writingTicks(s, v))
        fail(name, v.part ? v.partLine : v.line,
             writing(v) + " lasts " + lengthText(s, v.end) + ", but " +
                 (v.part ? "section " + v.part->name + " has " + barsText(v.part->bars)
                         : "the score has " + barsText(s.bars)));
    if (!v.part) return;
    v.parts[v.part->name] = std::move(v.events);
    v.events.clear();
    v.end = 0;
    v.sounding = false;
}

// Starts the notes of one section: "part NAME".
void readPart(LineReader& r, std::string_view name, const Score& s, Voice& v) {
    if (s.sections.empty()) r.fail("'part' needs sections, and the score has none");
    if (!v.part && v.end > 0)
        r.fail("voice '" + v.name + "' has notes before its first part: write all of its notes in parts, or none");
    std::string_view sectionName = r.word("a section's name");
    const Section* section = s.section(sectionName);
    if (!section) r.fail("unknown section '" + std::string(sectionName) + "' (the score has " + s.sectionNames() + ")");
    r.end();
    if (v.part) finishWriting(name, s, v);
    if (v.parts.contains(section->name))
        r.fail("voice '" + v.name + "' already has a part for section " + section->name);
    v.part = section;
    v.partLine = r.lineNumber();
}

// Lays the voice's parts out in the order of the form; sections it has no part for are rests.
void playForm(const Score& s, Voice& v) {
    if (v.parts.empty()) return;
    int64_t at = 0;
    for (const Section* section : s.form) {
        if (auto it = v.parts.find(section->name); it != v.parts.end())
            for (Event e : it->second) {
                e.tick += at;
                v.events.push_back(std::move(e));
            }
        at += section->bars * s.barTicks();
    }
    v.parts.clear();
}

void readNotes(LineReader& r, const Line& line, const Score& s, Voice& v) {
    std::vector<std::string_view> words = line.words;
    int times = 1;
    if (words.back().starts_with('*')) {
        auto n = parseNumber(words.back().substr(1));
        if (!n || *n != std::floor(*n) || *n < 1 || *n > 64)
            r.fail("expected a repeat count from 1 to 64 after '*', got '" + std::string(words.back()) + "'");
        times = int(*n);
        words.pop_back();
    }
    const bool percussion = v.instrument->kind != Kind::Melodic;
    const int64_t length = writingTicks(s, v);
    for (int time = 0; time < times; ++time) {
        for (std::string_view word : words) {
            if (word == "|") {
                if (v.end % s.barTicks() != 0)
                    r.fail("bar line in the middle of bar " + std::to_string(v.end / s.barTicks() + 1) +
                           " (after beat " + numberText(double(v.end % s.barTicks()) / s.beatTicks()) + " of " +
                           std::to_string(s.beats) + ")");
                continue;
            }
            if (word.starts_with('*')) r.fail("a repeat '" + std::string(word) + "' must be last on its line");
            std::size_t slash = word.find('/');
            std::string_view head = word.substr(0, slash);
            if (slash != std::string_view::npos) {
                auto value = parseValue(word.substr(slash + 1));
                if (!value)
                    r.fail("expected a note value (1, 2, 4, 8, 16 or 32, then dots or 't') after '/' in '" +
                           std::string(word) + "'");
                v.value = *value;
            }
            if (v.end + v.value > length) r.fail(writing(v) + " runs past the end of " + writingLengthText(s, v));

            if (head == "r") {
                v.sounding = false;
            } else if (head == "_") {
                if (!v.sounding) r.fail("'_' holds the notes before it, but none are sounding");
                v.events.back().length += v.value;
            } else if (percussion) {
                if (head != "x")
                    r.fail("expected a hit 'x' or a rest 'r' in percussion voice '" + v.name + "', got '" +
                           std::string(word) + "'");
                v.events.push_back({v.end, v.value, {}});
                v.sounding = true;
            } else {
                Event e{v.end, v.value, {}};
                for (std::size_t at = 0; at <= head.size();) {
                    std::size_t plus = std::min(head.find('+', at), head.size());
                    auto midi = parseNote(head.substr(at, plus - at));
                    if (!midi)
                        r.fail("expected a note like C5, F#4 or Bb3 (or r, _ or |), got '" + std::string(word) + "'");
                    e.notes.push_back(*midi);
                    at = plus + 1;
                }
                v.events.push_back(std::move(e));
                v.sounding = true;
            }
            v.end += v.value;
        }
    }
}

Score parse(std::string_view text, std::string_view name) {
    Score s;
    auto finish = [&] {
        if (s.voices.empty()) return;
        Voice& v = s.voices.back();
        finishWriting(name, s, v);
        playForm(s, v);
    };
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        LineReader r(name, line);
        lastLine = line.number;
        std::string_view key = line.words.front();
        if (key == "voice") {
            finish();
            r.word("voice");
            s.voices.push_back(readVoice(r, name, s));
            s.voices.back().line = line.number;
        } else if (std::find(kHeader.begin(), kHeader.end(), key) != kHeader.end()) {
            if (!s.voices.empty()) r.fail("'" + std::string(key) + "' belongs before the first voice");
            r.word("a setting");
            readHeader(r, line.number, key, s);
            r.end();
        } else if (key == "part") {
            if (s.voices.empty()) r.fail("'part' belongs to a voice: expected a 'voice' line before it");
            r.word("part");
            readPart(r, name, s, s.voices.back());
        } else if (s.voices.empty()) {
            r.fail("unknown setting '" + std::string(key) + "' (expected " + std::string(kSettings) + ")");
        } else {
            readNotes(r, line, s, s.voices.back());
        }
    }
    if (s.voices.empty()) fail(name, lastLine, "expected at least one voice");
    finish();
    return s;
}

// ---- rendering ----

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

std::size_t seconds(double s) { return std::size_t(std::llround(s * kRate)); }

// Fades out the last few milliseconds, so a note whose ringing is cut short does not click.
void fadeTail(std::vector<float>& note) {
    std::size_t fade = std::min(note.size() / 4, seconds(0.03));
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

void renderMelodic(const Instrument& inst, double hz, std::size_t gate, std::vector<float>& note) {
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
    note.assign(seconds(length) + 1, 0.0f);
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
        const std::size_t len = std::min(n, seconds(std::min(secondsTo(p, kInaudible / 10), kMaxSeconds)));
        if (bend.empty()) addPartial(note.data(), len, kTwoPi * f / kRate, amp, fall);
        else addBentPartial(note.data(), len, f, amp, fall, bend);
    }

    const std::size_t attack = std::max<std::size_t>(1, seconds(inst.attack));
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
    note.assign(seconds(hit.length), 0.0f);
    Svf band, low;
    band.setCutoff(hit.bandHz, hit.bandQ);
    low.setCutoff(hit.lowHz);
    Decay fall(hit.fall);
    for (std::size_t i = 0; i < note.size(); ++i) {
        double env = std::min(1.0, i / (hit.attack * kRate)) * fall.next();
        note[i] = float(low.process(band.process(rng.bipolar()).band).low * env * hit.gain);
    }
}

void renderHit(Kind kind, Random& rng, std::vector<float>& note) {
    switch (kind) {
    case Kind::Kick: {
        // A soft thump: a sine falling from about 140 Hz to 50 Hz.
        note.assign(seconds(0.3), 0.0f);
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
        note.assign(seconds(0.3), 0.0f);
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
        note.assign(seconds(0.18), 0.0f);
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
        note.assign(seconds(0.15), 0.0f);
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
        note.assign(seconds(0.08), 0.0f);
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
        note.assign(seconds(0.25), 0.0f);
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
        note.assign(seconds(0.35), 0.0f);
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

// A ping-pong echo of the send bus, computed on the loop so the repeats wrap around too.
void addEcho(const Score& s, std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) {
    const std::size_t n = send.size();
    // Darken the echoes a little: a one-pole low-pass, started on the loop's end so it is seamless.
    const auto k = float(1 - std::exp(-kTwoPi * 3000.0 / kRate));
    float state = 0;
    for (std::size_t i = n - std::min(n, seconds(0.05)); i < n; ++i) state += k * (send[i] - state);
    for (float& x : send) x = state += k * (x - state);

    const std::size_t delay = std::max<std::size_t>(1, seconds(s.echoBeats * 60 / s.tempo));
    double gain = 1;
    for (std::size_t tap = 1; tap <= 16 && gain > 0.02; ++tap, gain *= s.echoFeedback) {
        // Odd repeats lean right, even ones left.
        addShifted(tap % 2 ? right : left, send, delay * tap, float(gain));
        addShifted(tap % 2 ? left : right, send, delay * tap, float(gain * 0.3));
    }
}

}  // namespace

ClipInfo scoreInfo(std::string_view text, std::string_view nameForErrors) {
    const Score s = parse(text, nameForErrors);
    return {kRate, 2, std::size_t(s.sampleAt(s.totalTicks()))};
}

Pcm renderScore(std::string_view text, std::string_view nameForErrors) {
    const Score s = parse(text, nameForErrors);
    const std::size_t n = std::size_t(s.sampleAt(s.totalTicks()));
    std::vector<float> left(n), right(n), send;
    for (const Voice& v : s.voices)
        if (v.echo > 0) send.resize(n);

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
        for (const Event& e : v.events) {
            const int64_t at = s.sampleAt(e.tick);
            const auto velocity = float(accent(s, e.tick));
            if (inst.kind != Kind::Melodic) {
                auto [it, fresh] = rendered.try_emplace({hits++ % 4, 0});
                if (fresh) renderHit(inst.kind, rng, it->second);
                addWrapped(bus, at, it->second, velocity);
                continue;
            }
            // Damped notes let go a little before their time, so repeated notes stay distinct.
            const int64_t length = s.sampleAt(e.tick + e.length) - at;
            const int64_t gate =
                inst.damped ? std::max<int64_t>(1, length - std::min<int64_t>(length / 10, seconds(0.04))) : 0;
            for (int midi : e.notes) {
                auto [it, fresh] = rendered.try_emplace({midi, gate});
                if (fresh) renderMelodic(inst, noteFrequency(midi), std::size_t(gate), it->second);
                addWrapped(bus, at, it->second, velocity);
            }
        }
    }
    if (!send.empty()) addEcho(s, send, left, right);

    float peak = 0;
    for (const std::vector<float>* channel : {&left, &right})
        for (float x : *channel) peak = std::max(peak, std::abs(x));

    Pcm pcm;
    pcm.rate = kRate;
    pcm.channels = 2;
    pcm.samples.resize(2 * n);
    auto render = [&](double gain) {
        const auto scale = float(gain * 32767);
        // The gain keeps every sample inside the 16-bit range, so rounding needs no clamp.
        auto toInt = [scale](float x) {
            x *= scale;
            return int16_t(x + (x < 0 ? -0.5f : 0.5f));
        };
        for (std::size_t i = 0; i < n; ++i) {
            pcm.samples[2 * i] = toInt(left[i]);
            pcm.samples[2 * i + 1] = toInt(right[i]);
        }
    };
    // Measured with the peak at the ceiling, then turned down to the music's loudness.
    const double ceiling = peak > 0 ? kPeakCeiling / peak : 1.0;
    render(ceiling);
    if (peak > 0) render(ceiling * std::min(1.0, std::pow(10.0, (kMusicLoudness - loudness(pcm)) / 20)));
    return pcm;
}

}  // namespace engine::media
