#pragma once
// The one reader of decimal numbers in text (scene data, SVG, scores, options, scripts). Strict
// on purpose, by the same rules everywhere: an optional '-', digits with at most one '.', and an
// optional exponent ("e-3", "E+2"). No leading space, no '+', no hex, no "inf" or "nan".
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::text {

struct NumberAtFront {
    double value;
    std::size_t length;  // characters read
};

// The longest number at the front of `text`; nothing when it does not start with one or the
// number is beyond a double's range (too large, or so small it would read as zero).
std::optional<NumberAtFront> readNumber(std::string_view text);

// `text` as a finite number, nothing when anything else is in it.
std::optional<double> parseNumber(std::string_view text);

}  // namespace engine::text
