/*
 * Keeps the published classes module by module and finds them by a linear walk in load order. A
 * module's list function fills a temporary ModuleBuilder, load() moves the result into modules_,
 * and find() hands out pointers into it that later loads leave valid.
 */
#include "engine/core/class_registry.h"

#include <algorithm>

namespace engine {

std::string_view simpleNameOf(std::string_view fullName) {
    // Cuts at whichever separator comes last: "A.Outer+Inner" gives "Inner". The result is a view
    // into the caller's string.
    std::size_t cut = fullName.find_last_of(".+");
    return cut == std::string_view::npos ? fullName : fullName.substr(cut + 1);
}

bool RegisteredClass::implements(std::string_view interfaceFullName) const {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [&](const Interface& i) { return i.fullName == interfaceFullName; });
}

std::any RegisteredClass::create(const ClassArgs& args) const {
    // The first match wins, so declaration order matters. An empty result from it is returned as
    // it is; later constructors are not tried.
    for (const Constructor& c : constructors)
        if (c.accepts(args)) return c.create(args);
    std::string types;
    for (const std::any& a : args) types += std::string(types.empty() ? "" : ", ") + a.type().name();
    throw ClassCreationError("no constructor of " + fullName + " accepts (" + types + ")");
}

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::load(std::string_view moduleName, const std::function<void(ModuleBuilder&)>& list) {
    if (isLoaded(moduleName)) return false;
    ModuleBuilder builder;
    // Runs before modules_ grows: if it throws, the registry is unchanged and the module can still
    // be loaded later.
    list(builder);
    ClassModule& m = modules_.emplace_back();
    m.name = moduleName;
    m.classes.assign(std::make_move_iterator(builder.classes_.begin()),
                     std::make_move_iterator(builder.classes_.end()));
    return true;
}

bool ClassRegistry::isLoaded(std::string_view moduleName) const {
    return std::any_of(modules_.begin(), modules_.end(), [&](const ClassModule& m) { return m.name == moduleName; });
}

const RegisteredClass* ClassRegistry::find(std::type_index type) const {
    for (const ClassModule& m : modules_)
        for (const RegisteredClass& c : m.classes)
            if (c.type == type) return &c;
    return nullptr;
}

std::string typeNameOf(const std::type_info& type, const ClassRegistry& registry) {
    const RegisteredClass* c = registry.find(type);
    return c ? c->fullName : type.name();
}

}  // namespace engine
