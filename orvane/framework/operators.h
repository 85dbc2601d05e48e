/*
 * Gives calling code arithmetic and bit operations through per-type interfaces, so an operation
 * can be chosen at run time without knowing the implementing class. Calculate maps an operator
 * value to one of four virtual operations, and the overrides in Mathematical supply the result.
 * Bitwise does the same job for logic on bool and integers, without a selector. Neither
 * implementation holds state, so calls may come in any order.
 */
#pragma once
// Arithmetic and bitwise operations behind interfaces, per number type. Integer arithmetic is
// defined for every input: it wraps around instead of overflowing, and a zero divisor yields 0.
#include <cstdint>

#include "orvane/framework/conditions.h"

namespace Orvane::Common::Api {

// The default argument makes the empty-bracket form name the void specialisation, which joins the
// per-type interfaces; this primary template describes a single number type.
template <class T = void>
class IMathematical {
public:
    virtual ~IMathematical() = default;
    virtual T Add(T value1, T value2) const = 0;
    virtual T Subtract(T value1, T value2) const = 0;
    virtual T Multiply(T value1, T value2) const = 0;
    virtual T Divide(T value1, T value2) const = 0;
    // Subtract for 1, Multiply for 2, Divide for 3, Add for 0 and every other value.
    virtual T Calculate(MathematicalOperator type, T value1, T value2) const {
        // The cases call the virtual operations, so the implementing class's edge rules carry
        // over: Divide with the ints 7 and 0 returns 0 here too.
        switch (type) {
        case MathematicalOperator::Subtract:
            return Subtract(value1, value2);
        case MathematicalOperator::Multiply:
            return Multiply(value1, value2);
        case MathematicalOperator::Divide:
            return Divide(value1, value2);
        default:
            return Add(value1, value2);
        }
    }
};
// The bases share method names, so a call made directly on this type is ambiguous; convert to one
// base first, or call through a class that redeclares the names.
template <>
class IMathematical<void> : public IMathematical<std::int32_t>,
                            public IMathematical<float>,
                            public IMathematical<double>,
                            public IMathematical<std::uint8_t> {};

template <class T = void>
class IBitwise {
public:
    virtual ~IBitwise() = default;
    virtual T Not(T value) const = 0;
    virtual T Or(T value1, T value2) const = 0;
    virtual T And(T value1, T value2) const = 0;
    virtual T Xor(T value1, T value2) const = 0;
};
template <>
class IBitwise<void> : public IBitwise<bool>,
                       public IBitwise<std::uint8_t>,
                       public IBitwise<std::int8_t>,
                       public IBitwise<std::int32_t>,
                       public IBitwise<std::uint32_t>,
                       public IBitwise<std::int64_t>,
                       public IBitwise<std::uint64_t> {};

}  // namespace Orvane::Common::Api

namespace Orvane::Common::Impl {

// The using-declarations put the inherited Calculate overloads in one scope, where argument types
// can select among them. Without them the lookup would be ambiguous between the bases.
class Mathematical : public Api::IMathematical<> {
public:
    using Api::IMathematical<std::int32_t>::Calculate;
    using Api::IMathematical<float>::Calculate;
    using Api::IMathematical<double>::Calculate;
    using Api::IMathematical<std::uint8_t>::Calculate;

    // The sum is formed in unsigned arithmetic because signed overflow is undefined: 2147483647 +
    // 1 becomes -2147483648.
    std::int32_t Add(std::int32_t a, std::int32_t b) const override {
        return wrap(std::uint32_t(a) + std::uint32_t(b));
    }
    std::int32_t Subtract(std::int32_t a, std::int32_t b) const override {
        return wrap(std::uint32_t(a) - std::uint32_t(b));
    }
    std::int32_t Multiply(std::int32_t a, std::int32_t b) const override {
        // The low 32 bits of a product are the same for signed and unsigned operands, so 65536 *
        // 65536 gives 0 and -2 * 3 still gives -6.
        return wrap(std::uint32_t(a) * std::uint32_t(b));
    }
    // Truncating; a zero divisor yields 0 and the most negative value over -1 wraps to itself.
    std::int32_t Divide(std::int32_t a, std::int32_t b) const override {
        if (b == 0) return 0;
        // Negating equals dividing by -1, so 7 gives -7, and it keeps the one overflowing quotient
        // away from the signed division below.
        if (b == -1) return Subtract(0, a);
        return a / b;
    }

    float Add(float a, float b) const override { return a + b; }
    float Subtract(float a, float b) const override { return a - b; }
    float Multiply(float a, float b) const override { return a * b; }
    // There is no zero check as in the integer versions: under IEEE arithmetic 1 / 0 gives
    // infinity and 0 / 0 gives NaN.
    float Divide(float a, float b) const override { return a / b; }

    double Add(double a, double b) const override { return a + b; }
    double Subtract(double a, double b) const override { return a - b; }
    double Multiply(double a, double b) const override { return a * b; }
    double Divide(double a, double b) const override { return a / b; }

    // Results are reduced modulo 256; a zero divisor yields 0.
    std::uint8_t Add(std::uint8_t a, std::uint8_t b) const override { return std::uint8_t(a + b); }
    // The operands are promoted to int, so 3 - 5 is -2 before the cast turns it into 254.
    std::uint8_t Subtract(std::uint8_t a, std::uint8_t b) const override { return std::uint8_t(a - b); }
    std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) const override {
        return std::uint8_t(unsigned(a) * unsigned(b));
    }
    std::uint8_t Divide(std::uint8_t a, std::uint8_t b) const override { return b == 0 ? 0 : std::uint8_t(a / b); }

private:
    // Two's complement reinterpretation, well defined since C++20.
    static std::int32_t wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
};

class Bitwise : public Api::IBitwise<> {
public:
    // The bool versions are written out because ~ works on the promoted int: ~true is -2, which
    // converts back to true.
    bool Not(bool v) const override { return !v; }
    bool Or(bool a, bool b) const override { return a || b; }
    bool And(bool a, bool b) const override { return a && b; }
    bool Xor(bool a, bool b) const override { return a != b; }

// The cast back to T drops the bits added by integer promotion: for the 8-bit unsigned value 15,
// ~v is -16 and the result 240.
#define ORVANE_BITWISE(T)                               \
    T Not(T v) const override { return T(~v); }         \
    T Or(T a, T b) const override { return T(a | b); }  \
    T And(T a, T b) const override { return T(a & b); } \
    T Xor(T a, T b) const override { return T(a ^ b); }
    // This list must match the non-bool bases of the void specialisation; a base left out would
    // keep Bitwise abstract.
    ORVANE_BITWISE(std::uint8_t)
    ORVANE_BITWISE(std::int8_t)
    ORVANE_BITWISE(std::int32_t)
    ORVANE_BITWISE(std::uint32_t)
    ORVANE_BITWISE(std::int64_t)
    ORVANE_BITWISE(std::uint64_t)
#undef ORVANE_BITWISE
};

}  // namespace Orvane::Common::Impl
