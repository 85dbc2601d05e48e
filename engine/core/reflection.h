#pragma once
// Reflection per component class: the fields a scene file may set (and that a copy of a live
// object takes over, see Clone) and the methods that can be called by name (scene events, delayed
// calls, tween callbacks, buttons).
//
// A component class declares itself with COOKLING_COMPONENT(Class, Base) in its body and, in its
// .cpp, COOKLING_DEFINE_COMPONENT(Class). An optional `static void reflect(engine::Reflector<Class>&)`
// lists fields and methods:
//
//     void Bowl::reflect(engine::Reflector<Bowl>& r) {
//         r.field("items", &Bowl::items).method("AddItem", &Bowl::AddItem);
//     }
//
// A reflect() that lists fields reads them with the JSON codecs, so it is defined in a .cpp file
// that includes engine/core/field_codecs.h; this header stays free of the JSON library.
//
// Plain structs nested in fields work the same way with `static void reflect(engine::Reflector<S>&)`.
// Classes are found by name only after engine::ClassDB::add<Class>() (each module has a function
// that adds its classes; nothing relies on static initialisers).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/json_fwd.h"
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

// Reads one JSON value into a C++ value. Specialised in field_codecs.h for the common field types
// and beside the other field types.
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
// Defined in field_codecs.h.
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
                               if constexpr (IsList<M>::value) {
                                   return static_cast<long>(get(o).size());
                               } else {
                                   (void)get;  // only lists have a length
                                   (void)o;
                                   return -1;
                               }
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

// Copies of the field types that need more than an assignment. Their JSON codecs are in
// field_codecs.h.
template <class T>
struct Clone<std::vector<T>> {
    static void copy(const std::vector<T>& from, std::vector<T>& to, CloneContext& ctx) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) Clone<T>::copy(from[i], to[i], ctx);
    }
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

template <class C>
struct Clone<Ref<C>, std::enable_if_t<!std::is_same_v<C, Object>>> {
    static void copy(const Ref<C>& from, Ref<C>& to, CloneContext& ctx) {
        to = Ref<C>(static_cast<C*>(ctx.map(static_cast<Component*>(from.get()))));
    }
};

// Plain structs with their own reflect().
template <class S>
    struct Clone < S,
    std::enable_if_t < std::is_class_v<S>&& requires(Reflector<S>& r) {
    S::reflect(r);
} && !std::is_base_of_v < Component, S >>> {static void copy(const S& from, S& to, CloneContext& ctx){to = from;
for (auto& f : structFields<S>()) f.copy(from, to, ctx);
}  // namespace engine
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
