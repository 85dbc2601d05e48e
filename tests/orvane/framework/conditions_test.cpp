// Conditions, operators and the extension helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "orvane/framework/conditions.h"
#include "orvane/framework/extensions.h"
#include "orvane/framework/int32_converter.h"
#include "orvane/framework/operators.h"

namespace {

using namespace Orvane::Common;
using Api::EqualityOperator;
using Api::MathematicalOperator;

// The cast lets a test pass numbers that have no named operator, such as 9 or -1.
EqualityOperator op(int v) { return static_cast<EqualityOperator>(v); }

// The rows fix the numbering: 0 equal, 1 not equal, 2 greater, 3 less, 4 greater or equal, 5 less
// or equal. The rows with 9 and -1 show that an unknown operator compares for equality, so 3 and 3
// give true while 3 and 4 give false.
TEST(Equality, EveryOperatorAndTheFallbackToEqual) {
    struct Case {
        int op, a, b;
        bool expected;
    };
    const Case cases[] = {
        {0, 3, 3, true},  {0, 3, 4, false}, {1, 3, 4, true},  {1, 3, 3, false}, {2, 5, 3, true},
        {2, 3, 3, false}, {3, 3, 5, true},  {3, 3, 3, false}, {4, 3, 3, true},  {4, 2, 3, false},
        {5, 3, 3, true},  {5, 4, 3, false}, {9, 3, 3, true},  {9, 3, 4, false}, {-1, 3, 3, true},
    };
    Impl::EqualityComparer<int> eq;
    for (const Case& c : cases) EXPECT_EQ(eq.Check(op(c.op), c.a, c.b), c.expected) << c.op << " " << c.a << " " << c.b;

    Impl::EqualityComparer<double> deq;  // NaN is unordered: only NotEqual holds
    for (int o = 0; o <= 5; ++o) EXPECT_EQ(deq.Check(op(o), NAN, 1.0), o == 1) << o;
}

// Build hands out the same condition object each time, and the builder keeps writing to it. The
// held condition is first 5 > 3, true, and after the second WithEquality it is 5 < 3, false,
// without another Build. Code that needs two independent conditions therefore needs two builders.
TEST(ConditionBuilder, LaterChangesReachConditionsAlreadyBuilt) {
    Impl::ConditionBuilder builder;
    auto condition = builder.WithEquality(EqualityOperator::GreaterThan, 5, 3).Build();
    EXPECT_TRUE(condition->Check());
    builder.WithEquality(EqualityOperator::LessThan, 5, 3);
    EXPECT_FALSE(condition->Check());
    EXPECT_EQ(builder.Build(), condition);
}

struct CountingCommand : Api::ICommand {
    int executed = 0;
    void Execute() override { ++executed; }
    void Undo() override {}
};

TEST(ConditionResult, RunsTheChosenBranchOnly) {
    Impl::ConditionBuilder builder;
    Impl::ConditionResult result;
    std::string ran;
    result.Result(
        *builder.WithEquality(EqualityOperator::Equal, 1, 1).Build(), [&] { ran += "T"; }, [&] { ran += "F"; });
    result.Result(
        *builder.WithEquality(EqualityOperator::Equal, 1, 2).Build(), [&] { ran += "T"; }, [&] { ran += "F"; });
    EXPECT_EQ(ran, "TF");
    // The builder still holds 1 == 2, so the missing second action is also the one that would have
    // been chosen.
    EXPECT_THROW(result.Result(*builder.Build(), [] {}, {}), ArgumentNullError) << "both actions must be present";

    // The command overload follows the same choice: 1 != 2 holds, so the first command executes
    // once and the second stays at zero.
    CountingCommand yes, no;
    result.Result(*builder.WithEquality(EqualityOperator::NotEqual, 1, 2).Build(), yes, no);
    EXPECT_EQ(yes.executed, 1);
    EXPECT_EQ(no.executed, 0);
}

TEST(BuilderExtentions, WhenCallsThenOrOtherwiseAndReturnsTheBuilder) {
    using Extentions::BuilderExtentions;
    Impl::ConditionBuilder builder;
    std::string ran;
    auto then = [&](Impl::ConditionBuilder&) { ran += "then "; };
    auto otherwise = [&](Impl::ConditionBuilder&) { ran += "otherwise "; };
    EXPECT_EQ(&BuilderExtentions::When(builder, false, then), &builder);
    EXPECT_EQ(ran, "") << "no otherwise: nothing runs";
    BuilderExtentions::When(builder, true, then, otherwise);
    BuilderExtentions::When(builder, false, then, otherwise);
    // This overload takes a condition in place of a bool; 2 > 1 holds, so it adds the last "then
    // ".
    BuilderExtentions::When(builder, *builder.WithEquality(EqualityOperator::GreaterThan, 2, 1).Build(), then,
                            otherwise);
    EXPECT_EQ(ran, "then otherwise then ");
    // The first action is mandatory, while the second may be left out, as the earlier call with
    // false shows.
    EXPECT_THROW(BuilderExtentions::When(builder, true, {}), ArgumentNullError);
}

// Integer results wrap instead of overflowing: 65536 * 65536 is 2^32, which leaves 0 in 32 bits,
// and INT_MAX * 2 is 2^32 - 2, which reads as -2. Division by zero gives 0, and INT_MIN / -1,
// whose true result does not fit, gives INT_MIN. Other quotients truncate towards zero, so -7 / 2
// is -3. Operators 7 and -3 have no name and fall back to addition, giving 2 + 3 = 5.
TEST(Mathematical, IntegerRulesAreDefinedForEveryInput) {
    Impl::Mathematical m;
    struct Case {
        int op;
        int a, b, expected;
    };
    const Case ints[] = {
        {0, INT_MAX, 1, INT_MIN},
        {1, INT_MIN, 1, INT_MAX},
        {2, 65536, 65536, 0},
        {2, INT_MAX, 2, -2},
        {3, 7, 0, 0},
        {3, INT_MIN, -1, INT_MIN},
        {3, -7, 2, -3},
        {3, 7, -1, -7},
        {7, 2, 3, 5},
        {-3, 2, 3, 5},
        {1, 2, 3, -1},
    };
    for (const Case& c : ints)
        EXPECT_EQ(m.Calculate(MathematicalOperator(c.op), c.a, c.b), c.expected) << c.op << ": " << c.a << ", " << c.b;

    struct ByteCase {
        int op;
        std::uint8_t a, b, expected;
    };
    // Results wrap modulo 256: 200 + 100 = 300 becomes 44, 3 - 5 = -2 becomes 254, and 16 * 17 =
    // 272 becomes 16.
    const ByteCase bytes[] = {{0, 200, 100, 44}, {1, 3, 5, 254}, {2, 16, 17, 16}, {3, 9, 0, 0}, {3, 9, 2, 4}};
    for (const ByteCase& c : bytes)
        EXPECT_EQ(m.Calculate(MathematicalOperator(c.op), c.a, c.b), c.expected) << c.op << ": " << int(c.a);

    // Floating-point division keeps the IEEE results, so the rule that dividing by zero gives 0
    // holds for integers and not here.
    EXPECT_TRUE(std::isinf(m.Calculate(MathematicalOperator::Divide, 1.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(m.Calculate(MathematicalOperator::Divide, 0.0, 0.0)));
    EXPECT_EQ(m.Calculate(MathematicalOperator::Multiply, 1.5, 4.0), 6.0);
}

// C++ promotes small operands to int, so ~0x0F is 0xFFFFFFF0 until it is narrowed back to 0xF0.
// Bool needs its own handling for Not: ~1 is -2, which would convert back to true.
TEST(Bitwise, ResultsStayInTheOperandType) {
    Impl::Bitwise b;
    EXPECT_EQ(b.Not(std::uint8_t(0x0F)), 0xF0);
    EXPECT_EQ(b.Not(std::int8_t(0)), -1);
    EXPECT_EQ(b.Xor(0xFFu, 0x0Fu), 0xF0u);
    EXPECT_EQ(b.And(std::int64_t(-1), std::int64_t(6)), 6);
    EXPECT_EQ(b.Or(std::uint64_t(1) << 63, std::uint64_t(1)), (std::uint64_t(1) << 63) | 1);
    EXPECT_FALSE(b.Not(true));
    EXPECT_TRUE(b.Xor(true, false));
    EXPECT_FALSE(b.And(true, false));
}

}  // namespace

namespace flags {
enum class Color { None = 0, Red = 1, Green = 2, Blue = 4 };
// The parameter only selects the enum by type; its value is ignored. Standing in the enum's own
// namespace, these functions can be found by argument-dependent lookup from templates elsewhere. A
// new enumerator has to be added to the array by hand.
constexpr auto enumValues(Color) { return std::array{Color::None, Color::Red, Color::Green, Color::Blue}; }
constexpr std::string_view enumName(Color) { return "Color"; }

// High is 2147483648, one more than INT_MAX, which makes it the smallest value that no longer fits
// in an int.
enum class Wide : std::uint32_t { Low = 1, High = 0x80000000u };
constexpr auto enumValues(Wide) { return std::array{Wide::Low, Wide::High}; }
constexpr std::string_view enumName(Wide) { return "Wide"; }
}  // namespace flags

namespace {

using Extentions::CollectionExtentions;
using Extentions::EnumExtentions;
using flags::Color;
using flags::Wide;

TEST(EnumExtentions, BitSetOperations) {
    // Count gives the number of values listed for the type, not the bits set in its argument, so
    // Red yields 4.
    EXPECT_EQ(EnumExtentions::Count(Color::Red), 4u);
    EXPECT_EQ(EnumExtentions::GetAllItems<Color>(), (std::vector{Color::None, Color::Red, Color::Green, Color::Blue}));
    // 5 is 1 | 4, which selects Red and Blue. None is listed as well, because a value with no bits
    // is contained in every set.
    EXPECT_EQ(EnumExtentions::GetAllSelectedItems(Color(5)), (std::vector{Color::None, Color::Red, Color::Blue}));
    EXPECT_TRUE(EnumExtentions::Contains(Color::Green, Color::None));
    EXPECT_TRUE(EnumExtentions::Contains(Color(3), Color::Green));
    // All bits of the second value must be present, not just some: 3 & 6 is 2, which overlaps but
    // lacks the 4 of 6.
    EXPECT_FALSE(EnumExtentions::Contains(Color(3), Color(6)));
    EXPECT_TRUE(EnumExtentions::Has(Color(6), Color::Blue));
    EXPECT_FALSE(EnumExtentions::Has(Color(6), Color::Red));
    EXPECT_TRUE(EnumExtentions::Is(Color::Blue, 4));
    EXPECT_EQ(EnumExtentions::Add(Color::Red, Color::Blue), Color(5));
    EXPECT_EQ(EnumExtentions::Remove(Color(7), Color::Green), Color(5));
    for (int i = 0; i < 20; ++i) EXPECT_LE(int(EnumExtentions::RandomEnumValue(Color::None)), 4);
}

TEST(EnumExtentions, ValuesBeyondIntFailOrReadFalse) {
    EXPECT_FALSE(EnumExtentions::Has(Wide::High, Wide::High)) << "does not fit in an int: false, no throw";
    EXPECT_FALSE(EnumExtentions::Is(Wide::High, Wide::High));
    EXPECT_TRUE(EnumExtentions::Has(Wide::Low, 1));
    // Has and Is answer false for a value beyond int, but Add and Remove have no such neutral
    // answer and throw. The error text carries the enum's name, and for Add the failed conversion
    // is kept as the inner exception, which has to be rethrown to check its type.
    try {
        EnumExtentions::Add(Wide::Low, Wide::High);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Could not append value from enumerated type 'Wide'.");
        EXPECT_THROW(std::rethrow_exception(e.inner()), InvalidCastError);
    }
    try {
        EnumExtentions::Remove(Wide::High, Wide::Low);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Could not remove value from enumerated type 'Wide'.");
    }
}

TEST(CollectionExtentions, RandomElements) {
    std::vector<std::string> items{"x", "y", "x"};
    // The second argument replaces the random draw and picks index 2, the last "x". Removal goes
    // by value and takes index 0, so {"y", "x"} remains; removing by index would have left {"x",
    // "y"}.
    std::string popped = CollectionExtentions::PopRandomElement(items, [](std::size_t) { return std::size_t(2); });
    EXPECT_EQ(popped, "x");
    EXPECT_EQ(items, (std::vector<std::string>{"y", "x"})) << "the first equal element goes";

    // A std::list has no index operator, so this also checks that GetRandomElement works without
    // random access.
    std::list<int> seq{7, 8, 9};
    for (int i = 0; i < 20; ++i) {
        int v = CollectionExtentions::GetRandomElement(seq);
        EXPECT_TRUE(v >= 7 && v <= 9) << v;
    }
    std::vector<int> empty;
    EXPECT_THROW(CollectionExtentions::GetRandomElement(empty), IndexOutOfRangeError);
    EXPECT_THROW(CollectionExtentions::PopRandomElement(empty), IndexOutOfRangeError);
    // The draw returns the size itself, 3, while the last valid index is 2.
    EXPECT_THROW(CollectionExtentions::GetRandomElement(seq, [](std::size_t n) { return n; }), IndexOutOfRangeError)
        << "a draw past the end is caught, not read";
}

TEST(ActionAndEventExtentions, RaiseOnlyWhenPresent) {
    using Extentions::ActionExtentions;
    using Extentions::EventExtentions;
    int sum = 0;
    ActionExtentions::Raise(
        std::function<void(int, int, int, int)>([&](int a, int b, int c, int d) { sum = a + b + c + d; }), 1, 2, 3, 4);
    EXPECT_EQ(sum, 10);
    ActionExtentions::Raise(std::function<void()>());  // absent: nothing happens

    // Starts as a non-null address, so finding nullptr afterwards proves that the handler ran and
    // that Raise without a sender passes null.
    const void* seen = &sum;
    Extentions::EventHandler<int> handler = [&](const void* sender, const int& v) {
        seen = sender;
        sum = v;
    };
    EventExtentions::Raise(handler, 42);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(sum, 42);
    EventExtentions::Raise(handler, &sum, 7);
    EXPECT_EQ(seen, &sum);
    EventExtentions::Raise(Extentions::EventHandler<int>(), 1);
}

TEST(Int32Converter, BytesAndColourMatchTheValue) {
    // The first argument is the lowest byte: 1, 2, 3, 4 make 0x04030201.
    Int32Converter fromBytes(1, 2, 3, 4);
    Int32Converter fromInt(0x04030201);
    EXPECT_EQ(fromBytes.Value, fromInt.Value);
    // -2 is 0xFFFFFFFE in two's complement, so the lowest byte is 0xFE and the highest is 0xFF.
    Int32Converter negative(-2);
    EXPECT_EQ(negative.Byte1(), 0xFE);
    EXPECT_EQ(negative.Byte4(), 0xFF);
    // The first colour member takes the lowest byte, 0x10, and the last takes the highest, 0x80.
    // With the top bit set the value is negative as an int, so the way back also checks that the
    // sign bit survives.
    Color32 c = Int32Converter(0x80402010);
    EXPECT_EQ(c, (Color32{0x10, 0x20, 0x40, 0x80}));
    EXPECT_EQ(int(Int32Converter(c)), int(0x80402010));
}

}  // namespace
