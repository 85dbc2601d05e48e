/*
 * Turns scene-file JSON into numbers, colours, references, assets and method arguments, reporting
 * a bad value through ctx.fail with the JSON path of the spot. Plain values, sprites and clips are
 * filled in at once. An object path is only checked to be a string while reading; the lookup goes
 * to ctx.defer and writes its result when that callback runs. Code following a ctx.fail relies on
 * it not returning.
 */
#include "engine/core/field_codecs.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/core/assets.h"
#include "engine/core/component.h"

namespace engine {

Component* resolveComponent(LoadContext& ctx, const std::string& path, const std::string& jsonPath,
                            const ClassInfo& info) {
    ObjectRef o = ctx.resolvePath(path, jsonPath);
    // Dereferencing the reference throws MissingObjectError when it is empty, so the search below
    // starts from a live object.
    Component* c = findComponentOf(*o, info);
    if (!c) ctx.fail(jsonPath, "an object with a " + info.name + " component at \"" + path + "\"");
    return c;
}

void readFloats(const json& j, std::span<const FloatMember> members, LoadContext& ctx, const std::string& p,
                int minCount) {
    const int n = static_cast<int>(members.size());
    // A colour (minCount 3, four members) gives "an array of 3 to 4 numbers", a Vec2 "an array of
    // 2 numbers".
    std::string expected =
        "an array of " + std::to_string(minCount) + (minCount == n ? "" : " to " + std::to_string(n)) + " numbers";
    if (j.is_array()) {
        // The upper bound keeps members[i] in range below. With fewer numbers than members, the
        // trailing ones keep the value they had.
        if (static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > n) ctx.fail(p, expected);
        for (size_t i = 0; i < j.size(); ++i)
            Codec<float>::read(j[i], *members[i].value, ctx, p + "[" + std::to_string(i) + "]");
    } else if (j.is_object()) {
        std::string names;
        for (const FloatMember& m : members) names += std::string(names.empty() ? "" : ", ") + m.name;
        // Members are matched by name in any order, and one left out of the object keeps its
        // value.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto m =
                std::find_if(members.begin(), members.end(), [&](const FloatMember& m) { return it.key() == m.name; });
            if (m == members.end()) ctx.fail(memberPath(p, it.key()), "one of the members " + names);
            Codec<float>::read(it.value(), *m->value, ctx, memberPath(p, it.key()));
        }
    } else {
        ctx.fail(p, expected);
    }
}

void Codec<Color>::read(const json& j, Color& v, LoadContext& ctx, const std::string& p) {
    if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa": hex digits only, up to the end
        const std::string s = j.get<std::string>();
        std::uint32_t x = 0;
        const char* digits = s.data() + 1;
        const char* end = s.data() + s.size();
        const bool form = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // from_chars stops at the first character that is no hex digit, so "#12345g" parses but
        // ends short of `end` and is refused below. Eight digits just fill the 32 bits.
        const auto read =
            form ? std::from_chars(digits, end, x, 16) : std::from_chars_result{digits, std::errc::invalid_argument};
        if (read.ec == std::errc() && read.ptr == end) {
            // Six digits get an opaque alpha: "#ff8000" becomes 0xff8000ff, read as r 1, g
            // 128/255, b 0, a 1.
            if (s.size() == 7) x = (x << 8) | 0xff;
            v = {((x >> 24) & 0xff) / 255.0f, ((x >> 16) & 0xff) / 255.0f, ((x >> 8) & 0xff) / 255.0f,
                 (x & 0xff) / 255.0f};
            return;
        }
        ctx.fail(p, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    const FloatMember members[] = {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}};
    readFloats(j, members, ctx, p, 3);
}

void Codec<ObjectRef>::read(const json& j, ObjectRef& v, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail(p, "an object path or null");
    std::string path = j.get<std::string>();
    ObjectRef* target = &v;
    // The callback writes through the address of v, so the field must not move before it runs; the
    // path strings are copied because the locals are gone by then.
    ctx.defer([target, path, p, &ctx] { *target = ctx.resolvePath(path, p); });
}

void Codec<SpritePtr>::read(const json& j, SpritePtr& v, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail(p, "a sprite path or null");
    const std::string path = j.get<std::string>();
    // Checked before ctx.sprite, so a refused name never reaches the loading call.
    if (!isSafeResourceName(path)) ctx.fail(p, "a sprite path inside the data folder");
    v = ctx.sprite(path);
}

void Codec<ClipPtr>::read(const json& j, ClipPtr& v, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail(p, "an audio clip path or null");
    const std::string path = j.get<std::string>();
    if (!isSafeResourceName(path)) ctx.fail(p, "an audio clip path inside the data folder");
    v = ctx.clip(path);
}

std::string showFloat(double v) {
    char buf[32];
    // %g keeps six significant digits, which hides float rounding: 0.1f widened to double still
    // prints 0.1, while 1234567 prints 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Plain kinds come back as the result and leave assignLater unused. Object and component kinds
// return an empty Arg, and the real one arrives through assignLater once the deferred lookup
// succeeds.
Arg parseArg(const json& j, const MethodInfo& m, LoadContext& ctx, const std::string& p,
             std::function<void(Arg)> assignLater) {
    switch (m.kind) {
    case ArgKind::None:
        return {};
    case ArgKind::Int: {
        int v = 0;
        Codec<int>::read(j, v, ctx, p);
        return v;
    }
    case ArgKind::Float: {
        float v = 0;
        Codec<float>::read(j, v, ctx, p);
        return v;
    }
    case ArgKind::Bool: {
        bool v = false;
        Codec<bool>::read(j, v, ctx, p);
        return v;
    }
    case ArgKind::String: {
        std::string v;
        Codec<std::string>::read(j, v, ctx, p);
        return v;
    }
    case ArgKind::Object:
    case ArgKind::Component: {
        if (!j.is_string()) ctx.fail(p, "an object path");
        std::string path = j.get<std::string>();
        bool asComponent = m.kind == ArgKind::Component;
        // Copied out so that the callback does not depend on m still existing.
        std::string cls = m.argClass;
        ctx.defer([&ctx, path, p, asComponent, cls, assignLater] {
            if (!asComponent) return assignLater(ctx.resolvePath(path, p));
            const ClassInfo* info = ClassDB::find(cls);
            if (!info) ctx.fail(p, "an argument of a known component class (" + cls + ")");
            assignLater(ComponentRef(resolveComponent(ctx, path, p, *info)));
        });
        return {};
    }
    }
    return {};
}

}  // namespace engine
