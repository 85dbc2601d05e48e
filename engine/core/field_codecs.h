#pragma once
// Reading scene-file JSON into reflected fields: the codecs of the common field types, readFields
// for a whole object, the helpers the codecs beside other field types share, and the fields'
// descriptions for authors (values shown as JSON). Only the code that reads scene files or
// defines a reflect() with fields includes this header; reflection.h stays free of the JSON
// library.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/reflection.h"

namespace engine {

// The JSON path of a member: "$.objects[0]" and "name" give "$.objects[0].name".
inline std::string memberPath(const std::string& path, std::string_view key) {
    std::string out;
    out.reserve(path.size() + 1 + key.size());
    return out.append(path).append(1, '.').append(key);
}

// Reads a JSON object's members into fields; unknown members are errors naming their path.
template <class Owner>
void readFields(const std::vector<const std::vector<FieldInfo<Owner>>*>& lists, Owner& o, const json& j,
                LoadContext& ctx, const std::string& path, std::initializer_list<std::string_view> skip) {
    if (!j.is_object()) ctx.fail(path, "an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view key = it.key();
        bool skipped = false;
        for (auto s : skip) skipped |= (key == s);
        if (skipped) continue;
        const FieldInfo<Owner>* found = nullptr;
        for (auto* list : lists)
            for (auto& f : *list)
                if (f.name == key) found = &f;
        if (!found) ctx.fail(memberPath(path, key), "a known field");
        found->read(o, it.value(), ctx, memberPath(path, key));
    }
}

// A whole JSON number as a T, or nothing when it is no whole number or lies outside T's range.
template <class T>
std::optional<T> wholeNumber(const json& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        return std::in_range<T>(u) ? std::optional<T>(static_cast<T>(u)) : std::nullopt;
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        return std::in_range<T>(i) ? std::optional<T>(static_cast<T>(i)) : std::nullopt;
    }
    if (!j.is_number_float()) return std::nullopt;
    // Converting a double outside T's range is undefined: check against the bounds first.
    const double d = j.get<double>();
    const double low = static_cast<double>(std::numeric_limits<T>::lowest());
    const double end = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    if (!(d >= low && d < end) || d != std::floor(d)) return std::nullopt;
    return static_cast<T>(d);
}

template <>
struct Codec<bool> {
    static void read(const json& j, bool& v, LoadContext& ctx, const std::string& p) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<std::int64_t>() != 0 || j.get<std::uint64_t>() != 0;
        else ctx.fail(p, "true or false");
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const json& j, T& v, LoadContext& ctx, const std::string& p) {
        if (std::optional<T> n = wholeNumber<T>(j)) {
            v = *n;
        } else if (j.is_number() && (!j.is_number_float() || j.get<double>() == std::floor(j.get<double>()))) {
            ctx.fail(p, "a whole number from " + std::to_string(std::numeric_limits<T>::lowest()) + " to " +
                            std::to_string(std::numeric_limits<T>::max()));
        } else {
            ctx.fail(p, "a whole number");
        }
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const json& j, T& v, LoadContext& ctx, const std::string& p) {
        if (!j.is_number()) ctx.fail(p, "a number");
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            char limit[32];  // "3.40282e+38", not the forty digits of the whole number
            std::snprintf(limit, sizeof limit, "%g", static_cast<double>(std::numeric_limits<T>::max()));
            ctx.fail(p, std::string("a number of at most ") + limit + " in size");
        }
        v = static_cast<T>(d);
    }
};

template <>
struct Codec<std::string> {
    static void read(const json& j, std::string& v, LoadContext& ctx, const std::string& p) {
        if (!j.is_string()) ctx.fail(p, "a string");
        v = j.get<std::string>();
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const json& j, E& v, LoadContext& ctx, const std::string& p) {
        auto names = enumNames<E>();
        // A number names a value by its place among the declared names (any int when there are none).
        if (std::optional<int> n = wholeNumber<int>(j);
            n && (names.empty() || (*n >= 0 && size_t(*n) < names.size()))) {
            v = static_cast<E>(*n);
            return;
        }
        if (j.is_string())
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    v = static_cast<E>(i);
                    return;
                }
        std::string expected = names.empty()
                                   ? "an enumeration value (a number"
                                   : "an enumeration value (a number from 0 to " + std::to_string(names.size() - 1);
        for (auto n : names) expected += std::string(", \"") + n + "\"";
        ctx.fail(p, expected + ")");
    }
};

// A value read by its codec.
template <class T>
T readAs(const json& j, LoadContext& ctx, const std::string& p) {
    T v{};
    Codec<T>::read(j, v, ctx, p);
    return v;
}

// Vectors and colours: [x, y(, z)] or {"x":..,"y":..}. `members` are the value's members in order,
// with their names; at least `minCount` of them must be given.
struct FloatMember {
    const char* name;
    float* value;
};
void readFloats(const json& j, std::span<const FloatMember> members, LoadContext& ctx, const std::string& p,
                int minCount);

template <>
struct Codec<Vec2> {
    static void read(const json& j, Vec2& v, LoadContext& ctx, const std::string& p) {
        const FloatMember members[] = {{"x", &v.x}, {"y", &v.y}};
        readFloats(j, members, ctx, p, 2);
    }
};
template <>
struct Codec<Vec3> {
    static void read(const json& j, Vec3& v, LoadContext& ctx, const std::string& p) {
        const FloatMember members[] = {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}};
        readFloats(j, members, ctx, p, 2);
    }
};
template <>
struct Codec<Color> {
    static void read(const json& j, Color& v, LoadContext& ctx, const std::string& p);
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(const json& j, std::vector<T>& v, LoadContext& ctx, const std::string& p) {
        if (!j.is_array()) ctx.fail(p, "an array");
        v.clear();
        v.resize(j.size());  // fixed before reading: deferred references point into it
        for (size_t i = 0; i < j.size(); ++i) Codec<T>::read(j[i], v[i], ctx, p + "[" + std::to_string(i) + "]");
    }
};

template <>
struct Codec<ObjectRef> {
    static void read(const json& j, ObjectRef& v, LoadContext& ctx, const std::string& p);
};

// The component of class `info` on the object at `path`; throws SceneFileError naming jsonPath.
Component* resolveComponent(LoadContext& ctx, const std::string& path, const std::string& jsonPath,
                            const ClassInfo& info);

template <class C>
struct Codec<Ref<C>, std::enable_if_t<!std::is_same_v<C, Object>>> {
    static void read(const json& j, Ref<C>& v, LoadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.fail(p, "an object path or null");
        std::string path = j.get<std::string>();
        Ref<C>* target = &v;
        ctx.defer([target, path, p, &ctx] {
            *target = Ref<C>(static_cast<C*>(resolveComponent(ctx, path, p, C::staticClass())));
        });
    }
};

template <>
struct Codec<SpritePtr> {
    static void read(const json& j, SpritePtr& v, LoadContext& ctx, const std::string& p);
};
template <>
struct Codec<ClipPtr> {
    static void read(const json& j, ClipPtr& v, LoadContext& ctx, const std::string& p);
};

// Plain structs with their own reflect().
template <class S>
    struct Codec < S,
    std::enable_if_t < std::is_class_v<S>&& requires(Reflector<S>& r) {
    S::reflect(r);
} && !std::is_base_of_v < Component,
    S >>> {static void read(const json& j, S& v, LoadContext& ctx,
                            const std::string& p){readFields<S>({&structFields<S>()}, v, j, ctx, p, {});
}  // namespace engine
}
;

// Parses a fixed argument written in a scene file for a method of the given kind.
Arg parseArg(const json& j, const MethodInfo& m, LoadContext& ctx, const std::string& path,
             std::function<void(Arg)> assignLater);

// ---- field descriptions for authors -----------------------------------------------------

std::string showFloat(double v);  // shortest form: 1, 0.5, 2.25

template <class T>
std::string FieldText<T>::type() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_enum_v<T>) {
        std::string out = "enum";
        std::string sep = " (";
        for (const char* n : enumNames<T>()) {
            out += sep + n;
            sep = ", ";
        }
        return enumNames<T>().empty() ? out : out + ")";
    } else if constexpr (std::is_same_v<T, Vec2>) return "vec2";
    else if constexpr (std::is_same_v<T, Vec3>) return "vec3";
    else if constexpr (std::is_same_v<T, Color>) return "colour";
    else if constexpr (std::is_same_v<T, ObjectRef>) return "object (a path)";
    else if constexpr (std::is_same_v<T, SpritePtr>) return "sprite (a file)";
    else if constexpr (std::is_same_v<T, ClipPtr>) return "clip (a file)";
    else if constexpr (std::is_same_v<T, SceneEvent>) return "scene event (listeners)";
    else if constexpr (IsList<T>::value) return "list of " + FieldText<typename T::value_type>::type();
    else if constexpr (IsRef<T>::value) return "component (a path)";
    else if constexpr (requires(Reflector<T> & r) { T::reflect(r); } && !std::is_base_of_v<Component, T>) {
        std::string out = "{";
        for (const auto& f : structFields<T>()) out += (out.size() > 1 ? ", " : "") + f.name + ": " + f.type;
        return out + "}";
    } else return "value";
}

template <class T>
std::string FieldText<T>::show(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
    else if constexpr (std::is_integral_v<T>) return std::to_string(v);
    else if constexpr (std::is_floating_point_v<T>) return showFloat(v);
    else if constexpr (std::is_same_v<T, std::string>) return std::string(json(v).dump());
    else if constexpr (std::is_enum_v<T>) {
        auto names = enumNames<T>();
        auto n = static_cast<long long>(v);
        return n >= 0 && size_t(n) < names.size() ? std::string(names[n]) : std::to_string(n);
    } else if constexpr (std::is_same_v<T, Vec2>) return "[" + showFloat(v.x) + ", " + showFloat(v.y) + "]";
    else if constexpr (std::is_same_v<T, Vec3>)
        return "[" + showFloat(v.x) + ", " + showFloat(v.y) + ", " + showFloat(v.z) + "]";
    else if constexpr (std::is_same_v<T, Color>)
        return "[" + showFloat(v.r) + ", " + showFloat(v.g) + ", " + showFloat(v.b) + ", " + showFloat(v.a) + "]";
    else if constexpr (IsRef<T>::value || std::is_same_v<T, SpritePtr> || std::is_same_v<T, ClipPtr>)
        return v ? "set" : "none";
    else if constexpr (std::is_same_v<T, SceneEvent>) return std::to_string(v.persistentCount()) + " listeners";
    else if constexpr (IsList<T>::value) {
        if (v.empty()) return "[]";
        std::string out = "[";
        for (size_t i = 0; i < v.size() && i < 8; ++i)
            out += (i ? ", " : "") + FieldText<typename T::value_type>::show(v[i]);
        return out + (v.size() > 8 ? ", ...]" : "]");
    } else return "...";
}

}  // namespace engine
