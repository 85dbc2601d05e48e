#pragma once
// Extension helpers: raising callbacks and event handlers when present, random elements of
// collections, and enumerations as bit sets.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvane/framework/errors.h"

namespace Orvane::Common::Extentions {

struct ActionExtentions {
    // Calls `action` with `args` when it is present.
    template <class... P, class... A>
    static void Raise(const std::function<void(P...)>& action, A&&... args) {
        if (action) action(std::forward<A>(args)...);
    }
};

struct EventArgs {};
// An event-handler callback: the sender (null when none) and the event arguments.
template <class A = EventArgs>
using EventHandler = std::function<void(const void* sender, const A& args)>;

struct EventExtentions {
    template <class A>
    static void Raise(const EventHandler<A>& handler, const void* sender, const A& args) {
        if (handler) handler(sender, args);
    }
    template <class A>
    static void Raise(const EventHandler<A>& handler, const A& args) {
        Raise(handler, nullptr, args);
    }
};

// Draws an index in [0, count); for an empty collection it draws 0.
using IndexDraw = std::function<std::size_t(std::size_t count)>;

struct CollectionExtentions {
    // A fresh generator with a fresh random seed for every draw.
    static std::size_t DrawIndex(std::size_t count) {
        if (count == 0) return 0;
        std::mt19937_64 rng(std::random_device{}());
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
    }

    // A uniformly chosen element; IndexOutOfRangeError when the collection is empty.
    template <std::ranges::forward_range R>
    static auto GetRandomElement(const R& items, const IndexDraw& draw = DrawIndex) {
        auto size = std::size_t(std::ranges::distance(items));
        std::size_t i = checked(draw(size), size);
        return *std::ranges::next(std::ranges::begin(items), std::ptrdiff_t(i));
    }

    // Takes a uniformly chosen element and removes the first element equal to it.
    template <class List>
    requires std::equality_comparable<std::ranges::range_value_t<List>>
    static auto PopRandomElement(List& items, const IndexDraw& draw = DrawIndex) {
        auto picked = GetRandomElement(items, draw);
        items.erase(std::ranges::find(items, picked));
        return picked;
    }

private:
    static std::size_t checked(std::size_t i, std::size_t size) {
        if (i >= size) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
        return i;
    }
};

// An enumeration lists its declared values (ascending) and its name for these helpers with two
// functions found by argument-dependent lookup:
//     constexpr auto enumValues(Color) { return std::array{Color::None, Color::Red}; }
//     constexpr std::string_view enumName(Color) { return "Color"; }
template <class T>
concept DeclaredEnum = std::is_enum_v<T> && requires(T t) {
    { enumValues(t) } -> std::ranges::random_access_range;
    { enumName(t) } -> std::convertible_to<std::string_view>;
};

struct EnumExtentions {
    // The value as a 32-bit int; InvalidCastError when it does not fit.
    template <class V>
    requires std::is_enum_v<V> || std::integral<V>
    static std::int32_t ToInt(V value) {
        using U = std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
        auto raw = static_cast<U>(value);
        if (!std::in_range<std::int32_t>(raw)) throw InvalidCastError("Specified cast is not valid.");
        return static_cast<std::int32_t>(raw);
    }

    template <DeclaredEnum T>
    static std::size_t Count(T = {}) {
        return std::size(enumValues(T{}));
    }

    template <DeclaredEnum T>
    static T RandomEnumValue(T = {}) {
        auto values = enumValues(T{});
        std::mt19937 rng(std::random_device{}());
        return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(rng)];
    }

    template <DeclaredEnum T>
    static std::vector<T> GetAllItems(T = {}) {
        auto values = enumValues(T{});
        return {std::begin(values), std::end(values)};
    }

    // The declared values whose bits all lie within `value` (a declared zero is always included).
    template <DeclaredEnum T>
    static std::vector<T> GetAllSelectedItems(T value) {
        std::vector<T> out;
        for (T v : enumValues(T{}))
            if ((ToInt(v) & ToInt(value)) == ToInt(v)) out.push_back(v);
        return out;
    }

    // Every bit of `request` is set in `value`.
    template <class T>
    requires std::is_enum_v<T>
    static bool Contains(T value, T request) { return (ToInt(value) & ToInt(request)) == ToInt(request); }

    // false when either value does not fit in an int.
    template <class E, class V>
    static bool Has(E type, V value) {
        return tryInts(type, value, [](std::int32_t t, std::int32_t v) { return (t & v) == v; });
    }
    template <class E, class V>
    static bool Is(E type, V value) {
        return tryInts(type, value, [](std::int32_t t, std::int32_t v) { return t == v; });
    }

    template <DeclaredEnum T, class V>
    static T Add(T type, V value) {
        return wrap<T>("Could not append value from enumerated type '",
                       [&] { return static_cast<T>(ToInt(type) | ToInt(value)); });
    }
    template <DeclaredEnum T, class V>
    static T Remove(T type, V value) {
        return wrap<T>("Could not remove value from enumerated type '",
                       [&] { return static_cast<T>(ToInt(type) & ~ToInt(value)); });
    }

private:
    template <class E, class V, class F>
    static bool tryInts(E type, V value, F test) {
        try {
            return test(ToInt(type), ToInt(value));
        } catch (...) {
            return false;
        }
    }
    template <DeclaredEnum T, class F>
    static T wrap(const char* message, F op) {
        try {
            return op();
        } catch (...) {
            throw ArgumentError(message + std::string(enumName(T{})) + "'.", std::current_exception());
        }
    }
};

}  // namespace Orvane::Common::Extentions
