#pragma once
// A 32-bit value read as four bytes (Byte1 least significant) or as an RGBA colour. The bytes are
// computed with shifts rather than a union, so every read is defined behaviour.
#include <cstdint>

// A colour of four bytes.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Color32, Color32) = default;
};

class Int32Converter {
public:
    std::int32_t Value = 0;

    constexpr Int32Converter() = default;
    constexpr Int32Converter(std::int32_t value) : Value(value) {}
    constexpr Int32Converter(std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3, std::uint8_t byte4)
        : Value(static_cast<std::int32_t>(std::uint32_t(byte1) | std::uint32_t(byte2) << 8 |
                                          std::uint32_t(byte3) << 16 | std::uint32_t(byte4) << 24)) {}
    // red = Byte1, green = Byte2, blue = Byte3, alpha = Byte4.
    constexpr Int32Converter(Color32 c) : Int32Converter(c.r, c.g, c.b, c.a) {}

    constexpr std::uint8_t Byte1() const { return byte(0); }
    constexpr std::uint8_t Byte2() const { return byte(1); }
    constexpr std::uint8_t Byte3() const { return byte(2); }
    constexpr std::uint8_t Byte4() const { return byte(3); }

    constexpr operator std::int32_t() const { return Value; }
    constexpr operator Color32() const { return {Byte1(), Byte2(), Byte3(), Byte4()}; }

private:
    constexpr std::uint8_t byte(int i) const { return std::uint8_t(std::uint32_t(Value) >> (8 * i)); }
};
