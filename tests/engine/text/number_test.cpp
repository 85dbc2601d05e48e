// The strict number reader against the rules it keeps: what the standard library's
// floating-point from_chars reads (no leading space, '+' or hex), finite values only.
#include "engine/text/number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

using engine::text::parseNumber;
using engine::text::readNumber;

struct Case {
    const char* text;
    bool number;         // the whole text is a number
    double value;        // when it is
    size_t frontLength;  // characters readNumber takes (0: none)
};

const Case kCases[] = {
    {"0", true, 0, 1},         {"42", true, 42, 2},
    {"-3.25", true, -3.25, 5}, {".5", true, 0.5, 2},
    {"-.5", true, -0.5, 3},    {"5.", true, 5, 2},
    {"1e3", true, 1000, 3},    {"2.5E-2", true, 0.025, 6},
    {"1e+2", true, 100, 4},    {"007", true, 7, 3},
    {"0.1", true, 0.1, 3},     {"1e", false, 0, 1},  // the exponent needs digits: "1" then "e"
    {"1e+", false, 0, 1},      {"3px", false, 0, 1},
    {"1.2.3", false, 0, 3},    {"1,5", false, 0, 1},
    {"-", false, 0, 0},        {".", false, 0, 0},
    {"-.", false, 0, 0},       {"", false, 0, 0},
    {" 1", false, 0, 0},                             // no leading space
    {"1 ", false, 0, 1},       {"+1", false, 0, 0},  // no '+'
    {"0x1A", false, 0, 1},                           // no hex: "0" then "x1A"
    {"inf", false, 0, 0},      {"-infinity", false, 0, 0},
    {"nan", false, 0, 0},      {"1e999", false, 0, 0},   // beyond a double
    {"-1e999", false, 0, 0},   {"1e-999", false, 0, 0},  // so small it would read as zero
};

TEST(Number, ReadsByTheStrictRules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        auto whole = parseNumber(c.text);
        EXPECT_EQ(whole.has_value(), c.number);
        if (whole && c.number) {
            EXPECT_EQ(*whole, c.value);
        }
        auto front = readNumber(c.text);
        EXPECT_EQ(front ? front->length : 0, c.frontLength);
    }
}

// Where the standard library has floating-point from_chars, the reader agrees with it to the
// bit on every finite number in the table, and on how much of the text it reads.
TEST(Number, AgreesWithTheStandardLibrary) {
    const char* extra[] = {"3.14159265358979323846",
                           "2.2250738585072014e-308",
                           "1.7976931348623157e308",
                           "123456789012345678901234567890",
                           "-0",
                           "9007199254740993",
                           "0.30000000000000004"};
    auto check = [](const std::string& s) {
        SCOPED_TRACE(s);
        double expected = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), expected);
        auto ours = readNumber(s);
        if (r.ec != std::errc() || !std::isfinite(expected)) {
            EXPECT_FALSE(ours.has_value());
            return;
        }
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(ours->length, size_t(r.ptr - s.data()));
        EXPECT_EQ(std::signbit(ours->value), std::signbit(expected));
        EXPECT_EQ(ours->value, expected);
    };
    for (const Case& c : kCases)
        if (c.text[0] != '+') check(c.text);  // '+': both refuse, shown in the table above
    for (const char* s : extra) check(s);
}

}  // namespace
