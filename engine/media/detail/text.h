#pragma once
// Line-oriented reading shared by the effect recipe and score parsers: words, numbers, note names,
// and errors of the form "NAME:LINE: what was expected".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::media::detail {

// One non-blank line split on spaces and tabs, without its comment: from a word that starts with
// '#' to the end of the line.
struct Line {
    int number = 0;
    std::vector<std::string_view> words;
};
std::vector<Line> splitLines(std::string_view text);

[[noreturn]] void fail(std::string_view name, int line, const std::string& what);

// Plain decimal number ("0.5", "-3", "1e3"); nullopt for anything else, including inf and nan.
std::optional<double> parseNumber(std::string_view word);

// MIDI note number of a name like "C4", "F#3" or "Bb5" (C4 = 60, A4 = 69); octaves 0 to 9.
std::optional<int> parseNote(std::string_view word);
double noteFrequency(int midi);  // equal temperament, A4 = 440 Hz

// A number for a message, without trailing zeros: "2.5", "30".
std::string numberText(double v);

// Walks the words of one line, failing with the line's number and a description of the word
// that was expected.
class LineReader {
public:
    LineReader(std::string_view name, const Line& line) : name_(name), line_(line) {}

    int lineNumber() const { return line_.number; }
    bool done() const { return next_ >= line_.words.size(); }
    std::string_view peek() const { return done() ? std::string_view() : line_.words[next_]; }
    // Takes the next word if it equals word.
    bool accept(std::string_view word);
    std::string_view word(std::string_view expected);
    // A number in [lo, hi]; "expected" describes it ("the attack time in seconds").
    double number(std::string_view expected, double lo, double hi);
    // A frequency in Hz or a note name, in [lo, hi] Hz.
    double frequency(std::string_view expected, double lo, double hi);
    void end();  // fails when words are left over

    [[noreturn]] void fail(const std::string& what) const { detail::fail(name_, line_.number, what); }

private:
    std::string got() const;

    std::string_view name_;
    const Line& line_;
    std::size_t next_ = 0;
};

}  // namespace engine::media::detail
