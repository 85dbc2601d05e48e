#include "engine/text/number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::text {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// How many characters at the front of `text` form a number by the rules above; 0 when none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        std::size_t dot = i++;
        std::size_t fraction = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++fraction;
        digits += fraction;
        if (fraction == 0 && digits == 0) i = dot;
    }
    if (digits == 0) return 0;
    // An exponent counts only when it has digits: "2e" is the number 2 followed by "e".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

std::optional<NumberAtFront> readNumber(std::string_view text) {
    const std::size_t length = numberLength(text);
    if (length == 0) return std::nullopt;
    // strtod rounds correctly; the syntax it also accepts (space, '+', hex, inf) was ruled out
    // above, and the copy ends where the number does. The program never sets a locale, so the
    // decimal point is '.'.
    const std::string digits(text.substr(0, length));
    errno = 0;
    const double value = std::strtod(digits.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return NumberAtFront{value, length};
}

std::optional<double> parseNumber(std::string_view text) {
    auto n = readNumber(text);
    if (!n || n->length != text.size()) return std::nullopt;
    return n->value;
}

}  // namespace engine::text
