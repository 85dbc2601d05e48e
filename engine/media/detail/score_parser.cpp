/*
 * Builds a Score from text in one pass over its lines. Header lines set tempo, meter and length;
 * then each voice line opens a Writing that gathers the notes of the lines below it. The next
 * voice line, or the end of the text, checks that those notes fill their bars and moves them into
 * the voice. Parts wait in the Writing by name until playForm lays them out in the form's order.
 * Form entries and the Writing point into the score's vectors, so sections must be complete before
 * the form, and a voice finished before another is added. The first error throws.
 */
#include "engine/media/detail/score_parser.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "engine/media/detail/text.h"

namespace engine::media::detail {
namespace {

// Longest playing time accepted; readVoice checks it once tempo and bars are both known.
constexpr double kMaxSeconds = 600;

// The voice being read: the section its notes are for (none: the whole piece) and the variant's
// name or the section's, the notes being written and those of the parts already written (by that
// name), where the next note goes and the last note value.
struct Writing {
    // Points into the score's voices, which may move when another is added, so parseScore sets it
    // anew after each push_back.
    Voice* voice = nullptr;
    int line = 0;  // of the voice
    // Null while the voice writes for the whole piece. After its first part line it stays set
    // until the voice ends.
    const Section* part = nullptr;
    std::string partName;
    int partLine = 0;
    std::vector<Event> events;
    std::map<std::string, std::vector<Event>> parts;
    // Both in ticks, end counted from the start of the part or piece. The value outlives a part: a
    // note without "/" takes the last value written in this voice, or a quarter if there was none.
    int64_t end = 0, value = kQuarter;
    bool sounding = false;  // whether a "_" has notes to hold
};

// Matches the exact name. The result points into s.sections, so it holds only until a section is
// added.
const Section* findSection(const Score& s, std::string_view name) {
    for (const Section& section : s.sections)
        if (section.name == name) return &section;
    return nullptr;
}

std::string sectionNames(const Score& s) {
    std::string names;
    for (const Section& section : s.sections) names += (names.empty() ? "" : ", ") + section.name;
    return names;
}

std::string barsText(int64_t bars) { return std::to_string(bars) + (bars == 1 ? " bar" : " bars"); }

// "7 bars and 2 beats"
std::string lengthText(const Score& s, int64_t ticks) {
    // In 4/4, 28800 ticks hold 7 bars of 3840 and leave 1920, which is 2 beats of 960. Whole bars
    // get no beats.
    std::string text = barsText(ticks / s.barTicks());
    if (int64_t rest = ticks % s.barTicks()) text += " and " + numberText(double(rest) / s.beatTicks()) + " beats";
    return text;
}

// What a voice is writing, for messages: "voice 'bass'" or "part 'B' of voice 'bass'".
std::string writing(const Writing& w) {
    return (w.part ? "part '" + w.partName + "' of " : std::string()) + "voice '" + w.voice->name + "'";
}
// How long that is: "the score's 12 bars" or "section B's 4 bars".
std::string writingLengthText(const Score& s, const Writing& w) {
    return w.part ? "section " + w.part->name + "'s " + barsText(w.part->bars) : "the score's " + barsText(s.bars);
}
// Four bars of 6/8 are 4 * 6 * 480 = 11520 ticks. readNotes may not pass this length and
// finishWriting demands exactly it.
int64_t writingTicks(const Score& s, const Writing& w) { return w.part ? w.part->bars * s.barTicks() : s.totalTicks(); }

// A note value after "/": 1 2 4 8 16 32, dots, then an optional "t" for a triplet.
std::optional<int64_t> parseValue(std::string_view v) {
    // The leading digits are matched as a whole, so "16" is not taken for a 1, and "12" or no
    // digits at all is refused.
    std::size_t digits = 0;
    while (digits < v.size() && v[digits] >= '0' && v[digits] <= '9') ++digits;
    static constexpr std::array<std::string_view, 6> kValues{"1", "2", "4", "8", "16", "32"};
    auto it = std::find(kValues.begin(), kValues.end(), v.substr(0, digits));
    if (it == kValues.end()) return std::nullopt;
    // The place in kValues says how often a whole note of 3840 ticks is halved: "8" is at place 3
    // and gives 480. The first dot adds half the value and each further one half as much again, so
    // "8." is 720 and "8.." is 840.
    int64_t ticks = 4 * kQuarter >> (it - kValues.begin()), add = ticks / 2;
    v.remove_prefix(digits);
    for (; v.starts_with('.'); v.remove_prefix(1), add /= 2) ticks += add;
    // Applied after the dots: "4t" is 960 * 2 / 3 = 640 ticks, so three of them fill a half note.
    if (v == "t") {
        ticks = ticks * 2 / 3;
        v.remove_prefix(1);
    }
    if (!v.empty()) return std::nullopt;
    return ticks;
}

int wholeBars(LineReader& r) {
    double bars = r.number("the number of bars", 1, 512);
    // Refuses 4.5 rather than letting the cast cut it to 4.
    if (bars != std::floor(bars)) r.fail("expected a whole number of bars, got '" + numberText(bars) + "'");
    return int(bars);
}

// A section's name, or a variant's: "A", "A.2".
Play readPlay(LineReader& r, const Score& s) {
    const std::string_view word = r.word("a section's name");
    const std::size_t dot = word.find('.');
    const std::string_view name = word.substr(0, dot);
    const Section* section = findSection(s, name);
    if (!section) r.fail("unknown section '" + std::string(name) + "' (the score has " + sectionNames(s) + ")");
    Play play{section, dot == std::string_view::npos ? std::string() : std::string(word.substr(dot + 1))};
    // An empty variant is how Play marks the plain section, so "A." would otherwise pass for "A".
    if (dot != std::string_view::npos && play.variant.empty())
        r.fail("expected a variant's name after '" + std::string(word) + "' (A.2, A.fill)");
    return play;
}

// parseScore tells header lines from notes by this list, so a setting added to readHeader has to
// be added here too, and to kSettings for the message.
constexpr std::array<std::string_view, 7> kHeader{"tempo", "meter", "bars", "section", "form", "swing", "echo"};
constexpr std::string_view kSettings = "tempo, meter, bars, section, form, swing, echo or voice";

// Reads the words after the key; parseScore then calls r.end(), which refuses any left over.
void readHeader(LineReader& r, int line, std::string_view key, Score& s) {
    if (key == "tempo") {
        s.tempo = r.number("the tempo in quarter notes a minute", 30, 300);
    } else if (key == "meter") {
        std::string_view m = r.word("a meter like 4/4");
        std::size_t slash = m.find('/');
        auto beats = parseNumber(m.substr(0, slash));
        // A meter without a slash has no unit and fails below. The units allowed all divide a
        // whole note evenly: 16 gives beats of 3840 / 16 = 240 ticks.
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
        // Bars without a form can only come from a 'bars' line, because a form sets both.
        if (s.bars > 0 && s.form.empty())
            r.fail("a score with 'bars' has no sections (its voices play the whole piece)");
        // The form's entries point into s.sections, and adding a section could move its storage
        // and leave them dangling.
        if (!s.form.empty()) r.fail("'section' belongs before the form");
        Section section{std::string(r.word("the section's name")), 0, line};
        if (section.name.find('.') != std::string::npos)
            r.fail("a section's name has no '.', which marks a variant in the form (A.2), got '" + section.name + "'");
        if (findSection(s, section.name)) r.fail("section '" + section.name + "' is already named");
        section.bars = wholeBars(r);
        s.sections.push_back(std::move(section));
    } else if (key == "form") {
        if (s.sections.empty()) r.fail("expected 'section' lines before the form");
        if (!s.form.empty()) r.fail("the score already has a form");
        s.bars = 0;
        // The body runs at least once, so a 'form' line without names fails in readPlay instead of
        // leaving the form empty.
        do {
            const Play play = readPlay(r, s);
            s.form.push_back(play);
            s.bars += play.section->bars;
        } while (!r.done());
        if (s.bars > 512) r.fail("the form lasts " + barsText(s.bars) + ", more than 512");
    } else if (key == "swing") {
        s.swing = r.number("the swing", 0.5, 0.75);
    } else if (key == "echo") {
        s.echoBeats = r.number("the echo delay in quarter notes", 0.05, 4);
        s.echoFeedback = r.number("the echo feedback", 0, 0.8);
    }
}

// Also checks the header, which has no closing line of its own: parseScore refuses settings after
// the first voice, so tempo, meter and form are final here.
Voice readVoice(LineReader& r, std::string_view name, const Score& s) {
    if (!s.sections.empty() && s.form.empty()) r.fail("expected a 'form' line after the sections");
    // Zero means not set, since no tempo below 30 and no length below 1 bar is accepted.
    if (s.tempo == 0 || s.bars == 0) r.fail("expected tempo and bars (or sections and a form) before the first voice");
    // Reports the unused section at its own line, not at the voice line being read.
    for (const Section& section : s.sections)
        if (std::none_of(s.form.begin(), s.form.end(), [&](const Play& p) { return p.section == &section; }))
            fail(name, section.line, "section '" + section.name + "' is not in the form");
    // Ticks become quarter notes, each lasting 60 / tempo seconds: 75 bars of 4/4 at tempo 30 are
    // 300 quarters of 2 seconds, exactly the 600 that still pass.
    if (double(s.totalTicks()) / kQuarter * 60 / s.tempo > kMaxSeconds)
        r.fail("the score is longer than " + numberText(kMaxSeconds) + " seconds");
    Voice v;
    v.name = r.word("the voice's name");
    std::string_view inst = r.word("an instrument");
    v.instrument = findInstrument(inst);
    if (!v.instrument)
        r.fail("unknown instrument '" + std::string(inst) + "' (expected one of " + instrumentNames() + ")");
    // Options come in any order; one left out keeps its default from Voice, and of a repeated one
    // the last counts.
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
void finishWriting(std::string_view name, const Score& s, Writing& w) {
    // The length must match to the tick, so a voice or part without notes fails too: silence has
    // to be written as rests.
    if (w.end != writingTicks(s, w))
        fail(name, w.part ? w.partLine : w.line,
             writing(w) + " lasts " + lengthText(s, w.end) + ", but " +
                 (w.part ? "section " + w.part->name + " has " + barsText(w.part->bars)
                         : "the score has " + barsText(s.bars)));
    if (!w.part) return;
    w.parts[w.partName] = std::move(w.events);
    // A moved-from vector is not guaranteed to be empty, and the next part writes into this one.
    w.events.clear();
    w.end = 0;
    // Keeps a "_" at the start of the next part from holding a note of this one.
    w.sounding = false;
}

// Starts the notes of one section or variant: "part A", "part A.2".
void readPart(LineReader& r, std::string_view name, const Score& s, Writing& w) {
    if (s.sections.empty()) r.fail("'part' needs sections, and the score has none");
    // Before the first part, any length already written was meant for the whole piece and would
    // mix with the part's notes.
    if (!w.part && w.end > 0)
        r.fail("voice '" + w.voice->name +
               "' has notes before its first part: write all of its notes in parts, or none");
    const Play play = readPlay(r, s);
    if (!play.variant.empty() &&
        std::none_of(s.form.begin(), s.form.end(), [&](const Play& p) { return p.name() == play.name(); }))
        r.fail("the form plays no " + play.name() + ", so this part would never sound");
    r.end();
    // Puts the previous part into w.parts before the lookup below, so that two parts of the same
    // name in a row are caught as well.
    if (w.part) finishWriting(name, s, w);
    if (w.parts.contains(play.name()))
        r.fail("voice '" + w.voice->name + "' already has a part for section " + play.name());
    w.part = play.section;
    w.partName = play.name();
    w.partLine = r.lineNumber();
}

// The voice's notes over the whole piece: its parts laid out in the order of the form, a
// variant's part where it has one, else the section's (none: a rest), or the notes it wrote for
// the whole piece.
std::vector<Event> playForm(const Score& s, Writing& w) {
    // finishWriting has put the last part aside by now, so an empty map means that the voice wrote
    // for the whole piece.
    if (w.parts.empty()) return std::move(w.events);
    std::vector<Event> events;
    int64_t at = 0;
    for (const Play& play : s.form) {
        auto it = w.parts.find(play.name());
        if (it == w.parts.end()) it = w.parts.find(play.section->name);
        if (it != w.parts.end())
            for (Event e : it->second) {
                // Ticks in a part count from its own start, and each play shifts a fresh copy.
                // With one-bar sections in 4/4, the form A B A shifts them by 0, 3840 and 7680.
                e.tick += at;
                events.push_back(std::move(e));
            }
        // Moves on even where the voice has no part, so that later parts stay in their place.
        at += play.section->bars * s.barTicks();
    }
    return events;
}

// Takes the words from the line itself and leaves r unread, using it just to report errors with
// the line's number.
void readNotes(LineReader& r, const Line& line, const Score& s, Writing& w) {
    std::vector<std::string_view> words = line.words;
    int times = 1;
    if (words.back().starts_with('*')) {
        auto n = parseNumber(words.back().substr(1));
        if (!n || *n != std::floor(*n) || *n < 1 || *n > 64)
            r.fail("expected a repeat count from 1 to 64 after '*', got '" + std::string(words.back()) + "'");
        times = int(*n);
        words.pop_back();
    }
    const Voice& v = *w.voice;
    const int64_t length = writingTicks(s, w);
    // Each pass reads the words anew while the note value carries over: starting from quarters,
    // "C4 D4/8 *2" lasts 960 + 480 ticks, then 480 + 480.
    for (int time = 0; time < times; ++time) {
        for (std::string_view word : words) {
            if (word == "|") {
                // A bar line takes no time; it only checks that the notes so far end on a bar.
                if (w.end % s.barTicks() != 0)
                    r.fail("bar line in the middle of bar " + std::to_string(w.end / s.barTicks() + 1) +
                           " (after beat " + numberText(double(w.end % s.barTicks()) / s.beatTicks()) + " of " +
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
                w.value = *value;
            }
            // Tested before anything is added, for rests and holds too, so end never passes the
            // length and a long repeat stops at the first word that does not fit.
            if (w.end + w.value > length) r.fail(writing(w) + " runs past the end of " + writingLengthText(s, w));

            if (head == "r") {
                w.sounding = false;
            } else if (head == "_") {
                // The flag is set only once an event is added, so w.events.back() exists below.
                if (!w.sounding) r.fail("'_' holds the notes before it, but none are sounding");
                // Lengthens the last event instead of adding one, so the notes are not struck
                // again: "C4/4 _" is a single event of 1920 ticks.
                w.events.back().length += w.value;
            } else if (v.instrument->percussion()) {
                if (head != "x")
                    r.fail("expected a hit 'x' or a rest 'r' in percussion voice '" + v.name + "', got '" +
                           std::string(word) + "'");
                w.events.push_back({w.end, w.value, {}});
                w.sounding = true;
            } else {
                Event e{w.end, w.value, {}};
                // Runs once more when at equals the length, so a trailing '+' yields an empty name
                // that parseNote refuses: "C4+" is an error, not a plain C4.
                for (std::size_t at = 0; at <= head.size();) {
                    std::size_t plus = std::min(head.find('+', at), head.size());
                    auto midi = parseNote(head.substr(at, plus - at));
                    if (!midi)
                        r.fail("expected a note like C5, F#4 or Bb3 (or r, _ or |), got '" + std::string(word) + "'");
                    e.notes.push_back(*midi);
                    at = plus + 1;
                }
                w.events.push_back(std::move(e));
                w.sounding = true;
            }
            w.end += w.value;
        }
    }
}

}  // namespace

// Names are copied, so the Score keeps no views of the text. Moving it keeps the form's pointers
// valid, but in a copy they would still point to the sections of the original.
Score parseScore(std::string_view text, std::string_view name) {
    Score s;
    Writing w;
    auto finish = [&] {
        if (!w.voice) return;
        finishWriting(name, s, w);
        w.voice->events = playForm(s, w);
    };
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        LineReader r(name, line);
        lastLine = line.number;
        std::string_view key = line.words.front();
        if (key == "voice") {
            // Has to come before push_back, which may move the voice that w.voice points to.
            finish();
            r.word("voice");
            s.voices.push_back(readVoice(r, name, s));
            // Drops the former voice's parts and sets the note value back to a quarter.
            w = Writing();
            w.voice = &s.voices.back();
            w.line = line.number;
        } else if (std::find(kHeader.begin(), kHeader.end(), key) != kHeader.end()) {
            // The ticks of notes already read depend on the meter and the form, so neither may
            // change any more.
            if (w.voice) r.fail("'" + std::string(key) + "' belongs before the first voice");
            r.word("a setting");
            readHeader(r, line.number, key, s);
            r.end();
        } else if (key == "part") {
            if (!w.voice) r.fail("'part' belongs to a voice: expected a 'voice' line before it");
            r.word("part");
            readPart(r, name, s, w);
        } else if (!w.voice) {
            r.fail("unknown setting '" + std::string(key) + "' (expected " + std::string(kSettings) + ")");
        } else {
            readNotes(r, line, s, w);
        }
    }
    if (!w.voice) fail(name, lastLine, "expected at least one voice");
    // The last voice has no voice line after it to close it.
    finish();
    return s;
}

}  // namespace engine::media::detail
