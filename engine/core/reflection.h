#pragma once
// Reflection per component class: the fields a scene file may set (and that a copy of a live
// object takes over, see Clone) and the methods that can be called by name (scene events, delayed
// calls, tween callbacks, buttons).
//
// A component class declares itself with COOKLING_COMPONENT(Class, Base) in its body and, in its
// .cpp, COOKLING_DEFINE_COMPONENT(Class). An optional `static void reflect(engine::Reflector<Class>&)`
// lists fields and methods:
//
//     static void reflect(engine::Reflector<Bowl>& r) {
//         r.field("items", &Bowl::items).method("AddItem", &Bowl::AddItem);
//     }
//
// Plain structs nested in fields work the same way with `static void reflect(engine::Reflector<S>&)`.
// Classes are found by name only after engine::ClassDB::add<Class>() (each module has a function
// that adds its classes; nothing relies on static initialisers).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class Component;
struct Sprite;
class AudioClip;
using ObjectRef = Ref<Object>;
using ComponentRef = Ref<Component>;
using SpritePtr = std::shared_ptr<const Sprite>;
using ClipPtr = std::shared_ptr<const AudioClip>;
using json = nlohmann::json;

// The single argument a method called by name receives.
using Arg = std::variant<std::monostate, int, float, bool, std::string, ObjectRef, ComponentRef>;
std::string describeArg(const Arg& a);

enum class ArgKind { None, Int, Float, Bool, String, Object, Component };

// What a field codec needs while a scene file is read. References to objects are resolved after
// the whole file is built, through defer().
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual const std::string& file() const = 0;
    virtual void defer(std::function<void()> fixup) = 0;
    // The object at a path from the file's roots ("Canvas/Table/0"); throws SceneFileError.
    virtual ObjectRef resolvePath(const std::string& path, const std::string& jsonPath) = 0;
    virtual SpritePtr sprite(const std::string& assetPath) = 0;
    virtual ClipPtr clip(const std::string& assetPath) = 0;
    [[noreturn]] void fail(const std::string& jsonPath, const std::string& expected) const;
};

// Reads one JSON value into a C++ value. Specialised below for every supported field type.
template <class T, class = void>
struct Codec;

// What a field copy needs while a live hierarchy is copied (World::instantiate of an object).
class CloneContext {
public:
    virtual ~CloneContext() = default;
    // The copy of an object or component of the copied hierarchy; anything else maps to itself.
    virtual Object* map(Object* original) const = 0;
    virtual Component* map(Component* original) const = 0;
    // Runs once every field of the copy is set, parents first (placement that needs the layout).
    virtual void defer(std::function<void()> fn) = 0;
};

// Copies one field value from an original to its copy. Plain values are assigned; references
// into the copied hierarchy are remapped (specialised below and beside the field types).
template <class T, class = void>
struct Clone {
    static void copy(const T& from, T& to, CloneContext&) { to = from; }
};

// Enumerations read from their integer value or, when names are declared, from the name.
template <class E>
std::span<const char* const> enumNames() {
    return {};
}
#define COOKLING_ENUM_NAMES(E, ...)                              \
    template <>                                                  \
    inline std::span<const char* const> engine::enumNames<E>() { \
        static const char* const names[] = {__VA_ARGS__};        \
        return names;                                            \
    }

template <class Owner>
struct FieldInfo {
    std::string name;
    std::function<void(Owner&, const json&, LoadContext&, const std::string& jsonPath)> read;
    std::function<void(const Owner& from, Owner& to, CloneContext&)> copy;
    std::string type;                               // for authors: "float", "list of object", ...
    std::function<std::string(const Owner&)> show;  // the value, for authors (a default on a new one)
    std::function<long(const Owner&)> length;       // entries of a list field; -1 for other fields
};

class SceneEvent;

// What an author is told of a field's type and value (cookling --list-classes). Lists, references
// and the engine's value types are described; other types say only "value".
template <class T>
struct FieldText {
    static std::string type();
    static std::string show(const T& v);
};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::string argClass;  // component class name when kind == Component
    std::function<void(Component&, const Arg&)> call;
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    bool hasUpdate = false;
    std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract classes
    std::vector<FieldInfo<Component>> fields;
    std::vector<MethodInfo> methods;
    // Lists indexed by the same item number: each group's first list leads, and every other list
    // of the group must be at least as long (cookling --check-data reports those that are not).
    std::vector<std::vector<std::string>> parallel;

    const FieldInfo<Component>* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    bool isA(const ClassInfo& other) const;
};

// Component classes by name.
class ClassDB {
public:
    template <class T>
    static void add() {
        add(T::staticClass());
    }
    static void add(const ClassInfo& info);
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();  // by name
};

// Converts a by-name call's argument to the C++ parameter type; throws std::invalid_argument.
template <class A>
struct ArgConvert;

template <class T>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, ObjectRef>) return ArgKind::Object;
    else return ArgKind::Component;
}

template <class T>
class Reflector {
public:
    // Component fields are stored against the Component base; struct fields against the struct.
    using Stored = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;

    Reflector(std::vector<FieldInfo<Stored>>& fields, std::vector<MethodInfo>* methods,
              std::vector<std::vector<std::string>>* parallel = nullptr)
        : fields_(fields), methods_(methods), parallel_(parallel) {}

    template <class Base, class M>
    Reflector& field(const char* name, M Base::*member) {
        auto get = [member](const Stored& o) -> const M& {
            return static_cast<const Base&>(static_cast<const T&>(o)).*member;
        };
        fields_.push_back({name,
                           [member](Stored& o, const json& j, LoadContext& ctx, const std::string& path) {
                               Codec<M>::read(j, static_cast<Base&>(static_cast<T&>(o)).*member, ctx, path);
                           },
                           [member](const Stored& from, Stored& to, CloneContext& ctx) {
                               Clone<M>::copy(static_cast<const Base&>(static_cast<const T&>(from)).*member,
                                              static_cast<Base&>(static_cast<T&>(to)).*member, ctx);
                           },
                           FieldText<M>::type(), [get](const Stored& o) { return FieldText<M>::show(get(o)); },
                           [get](const Stored& o) -> long {
                               if constexpr (IsList<M>::value) return static_cast<long>(get(o).size());
                               else return -1;
                           }});
        return *this;
    }

    // Declares list fields indexed by the same item number, the leading one first.
    Reflector& parallel(std::initializer_list<const char*> lists) {
        if (parallel_) parallel_->emplace_back(lists.begin(), lists.end());
        return *this;
    }

    template <class R, class Base>
    Reflector& method(const char* name, R (Base::*fn)()) {
        methods_->push_back({name, ArgKind::None, {}, [fn](Component& c, const Arg&) {
                                 (static_cast<Base&>(static_cast<T&>(c)).*fn)();
                             }});
        return *this;
    }

    template <class R, class Base, class A>
    Reflector& method(const char* name, R (Base::*fn)(A)) {
        MethodInfo m{name, argKindOf<A>(), ArgConvert<A>::className(), [fn](Component& c, const Arg& a) {
                         (static_cast<Base&>(static_cast<T&>(c)).*fn)(ArgConvert<A>::from(a));
                     }};
        methods_->push_back(std::move(m));
        return *this;
    }

private:
    std::vector<FieldInfo<Stored>>& fields_;
    std::vector<MethodInfo>* methods_;
    std::vector<std::vector<std::string>>* parallel_;
};

// Field lists of plain structs used inside component fields.
template <class S>
const std::vector<FieldInfo<S>>& structFields() {
    static const std::vector<FieldInfo<S>> fields = [] {
        std::vector<FieldInfo<S>> f;
        Reflector<S> r(f, nullptr);
        S::reflect(r);
        return f;
    }();
    return fields;
}

// Reads a JSON object's members into fields; unknown members are errors naming their path.
template <class Owner>
void readFields(const std::vector<const std::vector<FieldInfo<Owner>>*>& lists, Owner& o, const json& j,
                LoadContext& ctx, const std::string& path, std::initializer_list<std::string_view> skip) {
    if (!j.is_object()) ctx.fail(path, "an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool skipped = false;
        for (auto s : skip) skipped |= (it.key() == s);
        if (skipped) continue;
        const FieldInfo<Owner>* found = nullptr;
        for (auto* list : lists)
            for (auto& f : *list)
                if (f.name == it.key()) found = &f;
        if (!found) ctx.fail(path + "." + it.key(), "a known field");
        found->read(o, it.value(), ctx, path + "." + it.key());
    }
}

// ---- codecs -------------------------------------------------------------------------------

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

template <class T>
struct Clone<std::vector<T>> {
    static void copy(const std::vector<T>& from, std::vector<T>& to, CloneContext& ctx) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) Clone<T>::copy(from[i], to[i], ctx);
    }
};

template <>
struct Codec<ObjectRef> {
    static void read(const json& j, ObjectRef& v, LoadContext& ctx, const std::string& p);
};
template <>
struct Clone<ObjectRef> {
    static void copy(const ObjectRef& from, ObjectRef& to, CloneContext& ctx);
};
template <>
struct Clone<Arg> {
    static void copy(const Arg& from, Arg& to, CloneContext& ctx);
};

// A component reference names the object; the component of the field's class on it is taken.
Component* findComponentOf(Object& o, const ClassInfo& info);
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

template <class C>
struct Clone<Ref<C>, std::enable_if_t<!std::is_same_v<C, Object>>> {
    static void copy(const Ref<C>& from, Ref<C>& to, CloneContext& ctx) {
        to = Ref<C>(static_cast<C*>(ctx.map(static_cast<Component*>(from.get()))));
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
template <class S>
    struct Clone < S,
    std::enable_if_t < std::is_class_v<S>&& requires(Reflector<S>& r) {
    S::reflect(r);
} && !std::is_base_of_v < Component, S >>> {static void copy(const S& from, S& to, CloneContext& ctx){to = from;
for (auto& f : structFields<S>()) f.copy(from, to, ctx);
}
}
;

// ---- by-name call arguments --------------------------------------------------------------

[[noreturn]] void throwArgMismatch(const Arg& a, const char* expected);
ObjectRef objectOf(const ComponentRef& c);
template <class C>
C* componentOn(const ObjectRef& o);  // defined in component.h
template <class T>
T* componentCast(const Component& c);  // defined in component.h

template <class A>
struct ArgConvert {
    using D = std::remove_cvref_t<A>;
    static std::string className() {
        if constexpr (argKindOf<A>() == ArgKind::Component) {
            using C = std::remove_pointer_t<D>;
            if constexpr (requires { C::staticClass(); }) return C::staticClass().name;
            else return {};
        } else {
            return {};
        }
    }
    static A from(const Arg& a) {
        if constexpr (std::is_same_v<D, bool>) {
            if (auto* b = std::get_if<bool>(&a)) return *b;
            if (auto* i = std::get_if<int>(&a)) return *i != 0;
            throwArgMismatch(a, "bool");
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
            throwArgMismatch(a, "int");
        } else if constexpr (std::is_floating_point_v<D>) {
            if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
            if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
            throwArgMismatch(a, "float");
        } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
            if (auto* s = std::get_if<std::string>(&a)) return *s;
            throwArgMismatch(a, "string");
        } else if constexpr (std::is_same_v<D, ObjectRef>) {
            if (auto* o = std::get_if<ObjectRef>(&a)) return *o;
            if (auto* r = std::get_if<ComponentRef>(&a); r && r->get()) return objectOf(*r);
            throwArgMismatch(a, "scene object");
        } else {
            // Components are passed as C* or C& (from a component reference or the object carrying one).
            using C = std::remove_reference_t<std::remove_pointer_t<D>>;
            C* c = nullptr;
            if (auto* r = std::get_if<ComponentRef>(&a)) c = r->get() ? componentCast<C>(*r->get()) : nullptr;
            else if (auto* o = std::get_if<ObjectRef>(&a)) c = componentOn<C>(*o);
            if (!c) throwArgMismatch(a, "component");
            if constexpr (std::is_pointer_v<D>) return c;
            else return *c;
        }
    }
};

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
    else if constexpr (std::is_same_v<T, std::string>) return json(v).dump();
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

// Declares a component class; put it first in the class body.
#define COOKLING_COMPONENT(Class, Base)                                             \
public:                                                                             \
    using Super = Base;                                                             \
    using DeclaredClass = Class;                                                    \
    static const ::engine::ClassInfo& staticClass();                                \
    const ::engine::ClassInfo& classInfo() const override { return staticClass(); } \
                                                                                    \
public:

// Defines the class information; put it in the class's .cpp file.
#define COOKLING_DEFINE_COMPONENT(Class)                                                \
    const ::engine::ClassInfo& Class::staticClass() {                                   \
        static const ::engine::ClassInfo info = ::engine::makeClassInfo<Class>(#Class); \
        return info;                                                                    \
    }
