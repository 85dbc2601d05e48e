/*
 * Splits text into numbered lines of words and reads numbers and note names from them for the
 * parsers. A LineReader moves through one line and throws through fail at the first word that does
 * not fit. The words are views into the text, and the reader refers to its Line, so both must
 * outlive their use.
 */
#include "engine/media/detail/text.h"

#include "engine/media/printable.h"
#include "engine/text/number.h"

#include <cmath>
#include <stdexcept>

namespace engine::media::detail {

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        // Without a newline, eol + 1 would wrap to 0, remove nothing and loop forever.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Blank and comment lines count too, although they are not returned, so messages give the
        // line's number in the text.
        ++number;
        // A comment starts with a '#' that begins a word, so sharps ("F#4") stay notes.
        for (std::size_t hash = raw.find('#'); hash != std::string_view::npos; hash = raw.find('#', hash + 1)) {
            if (hash == 0 || raw[hash - 1] == ' ' || raw[hash - 1] == '\t') {
                raw = raw.substr(0, hash);
                break;
            }
        }
        Line line{number, {}};
        for (std::size_t i = 0; i < raw.size();) {
            auto isGap = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
            while (i < raw.size() && isGap(raw[i])) ++i;
            std::size_t start = i;
            while (i < raw.size() && !isGap(raw[i])) ++i;
            if (i > start) line.words.push_back(raw.substr(start, i - start));
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

void fail(std::string_view name, int line, const std::string& what) {
    throw std::runtime_error(printable(std::string(name) + ":" + std::to_string(line) + ": " + what, 2000));
}

std::optional<double> parseNumber(std::string_view word) {
    if (word.starts_with('+')) word.remove_prefix(1);
    return engine::text::parseNumber(word);
}

std::optional<int> parseNote(std::string_view word) {
    // Semitones above C, where an octave begins, which is why A comes to 9 and not 0.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return std::nullopt;
    int note = kSemitone[word[0] - 'A'];
    std::size_t i = 1;
    if (word[i] == '#') ++note, ++i;
    else if (word[i] == 'b') --note, ++i;
    // Exactly one digit must remain, so "C#" and "C10" are refused.
    if (i + 1 != word.size() || word[i] < '0' || word[i] > '9') return std::nullopt;
    // C4 is (4 + 1) * 12 + 0 = 60 and Bb3 is 4 * 12 + 10 = 58. An accidental may cross the octave:
    // B#3 is 60 as well.
    return (word[i] - '0' + 1) * 12 + note;
}

double noteFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

bool LineReader::accept(std::string_view word) {
    if (done() || line_.words[next_] != word) return false;
    ++next_;
    return true;
}

std::string LineReader::got() const {
    return done() ? "the end of the line" : "'" + printable(line_.words[next_], 80) + "'";
}

std::string_view LineReader::word(std::string_view expected) {
    if (done()) fail("expected " + std::string(expected) + ", got the end of the line");
    return line_.words[next_++];
}

std::string numberText(double v) {
    std::string s = std::to_string(v);
    // to_string writes six decimals. The point stops the erasing, so "30.000000" becomes "30." and
    // then "30", not "3".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

static std::string range(double lo, double hi) { return " from " + numberText(lo) + " to " + numberText(hi); }

double LineReader::number(std::string_view expected, double lo, double hi) {
    auto v = done() ? std::nullopt : parseNumber(line_.words[next_]);
    // The word is taken only after it passes, so got() still names the one that failed.
    if (!v || *v < lo || *v > hi) fail("expected " + std::string(expected) + range(lo, hi) + ", got " + got());
    ++next_;
    return *v;
}

double LineReader::frequency(std::string_view expected, double lo, double hi) {
    std::optional<double> v;
    if (!done()) {
        std::string_view w = line_.words[next_];
        // A note name starts with a capital A to G, so it cannot be mistaken for a decimal number.
        // Its frequency has to lie in the range too.
        if (auto midi = parseNote(w)) v = noteFrequency(*midi);
        else v = parseNumber(w);
    }
    if (!v || *v < lo || *v > hi)
        fail("expected " + std::string(expected) + " (Hz" + range(lo, hi) + ", or a note like A4), got " + got());
    ++next_;
    return *v;
}

void LineReader::end() {
    if (!done()) fail("unexpected " + got() + " at the end of the line");
}

}  // namespace engine::media::detail
