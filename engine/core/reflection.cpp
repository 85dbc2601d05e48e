/*
 * Looks up component classes, and their fields and methods, by name at run time. Classes enter a
 * name-to-info map through ClassDB::add; member lookups then climb the base links from the class
 * asked. The remaining functions describe arguments for error messages and copy reference values,
 * sending them through the CloneContext so that they point into the copied hierarchy.
 */
#include "engine/core/reflection.h"

#include <map>

#include "engine/core/component.h"
#include "engine/core/errors.h"

namespace engine {

std::string describeArg(const Arg& a) {
    // One overload per alternative of Arg; a new alternative that converts to none of these stops
    // the build at std::visit.
    struct V {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(int i) const { return "int " + std::to_string(i); }
        std::string operator()(float f) const { return "float " + std::to_string(f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const ObjectRef& o) const { return o ? "object " + o->name() : "no object"; }
        std::string operator()(const ComponentRef& c) const {
            return c ? "component " + c->describe() : "no component";
        }
    };
    return std::visit(V{}, a);
}

void throwArgMismatch(const Arg& a, const char* expected) {
    throw std::invalid_argument(std::string("expected ") + expected + " argument, got " + describeArg(a));
}

ObjectRef objectOf(const ComponentRef& c) { return c ? c->objectRef() : ObjectRef{}; }

void LoadContext::fail(const std::string& jsonPath, const std::string& expected) const {
    throw SceneFileError(file(), jsonPath, expected);
}

// Starts at the class itself, so a field declared again in a derived class hides the base's one of
// the same name.
const FieldInfo<Component>* ClassInfo::field(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& m : c->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Compares addresses, not names, so it relies on one ClassInfo object per class. A class counts as
// being itself.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

namespace {
std::map<std::string, const ClassInfo*, std::less<>>& classes() {
    // The transparent std::less<> lets find() search with a string_view without building a string.
    static std::map<std::string, const ClassInfo*, std::less<>> m;
    return m;
}
}  // namespace

// Only the address is kept, so info must outlive the map's use. Adding a name again replaces the
// earlier entry.
void ClassDB::add(const ClassInfo& info) { classes()[info.name] = &info; }

std::vector<const ClassInfo*> ClassDB::all() {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : classes()) out.push_back(info);
    return out;
}

const ClassInfo* ClassDB::find(std::string_view name) {
    auto& m = classes();
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

// Takes the first match in the order components were added, derived classes included, passing over
// those being destroyed.
Component* findComponentOf(Object& o, const ClassInfo& info) {
    for (auto& c : o.components())
        if (c->classInfo().isA(info) && !c->isDestroying()) return c.get();
    return nullptr;
}

void Clone<ObjectRef>::copy(const ObjectRef& from, ObjectRef& to, CloneContext& ctx) {
    to = ObjectRef(ctx.map(from.get()));
}

// Only the two reference kinds need mapping; numbers, strings and the empty argument are assigned
// as they are.
void Clone<Arg>::copy(const Arg& from, Arg& to, CloneContext& ctx) {
    if (auto* o = std::get_if<ObjectRef>(&from)) to = ObjectRef(ctx.map(o->get()));
    else if (auto* c = std::get_if<ComponentRef>(&from)) to = ComponentRef(ctx.map(c->get()));
    else to = from;
}

}  // namespace engine
