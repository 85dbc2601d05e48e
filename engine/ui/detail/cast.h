#pragma once
// Component lookups for the per-frame UI walk. A failed dynamic_cast searches the whole class
// graph (comparing type names), and the walk asks every component of every object each frame;
// so whether a class is a T is remembered per dynamic type and only real hits are cast.
#include <typeinfo>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/component.h"

namespace engine::ui_detail {

template <class T>
T* componentAs(const Component& c) {
    static std::unordered_map<const std::type_info*, bool> isT;  // main thread only, like the walk
    const std::type_info* type = &typeid(c);
    auto it = isT.find(type);
    if (it == isT.end()) it = isT.emplace(type, dynamic_cast<const T*>(&c) != nullptr).first;
    return it->second ? dynamic_cast<T*>(const_cast<Component*>(&c)) : nullptr;
}

// The first live component of class T on the object, like Object::getComponent.
template <class T>
T* firstComponent(const Object& o) {
    for (const auto& c : o.components())
        if (T* t = componentAs<T>(*c); t && !c->isDestroying()) return t;
    return nullptr;
}

}  // namespace engine::ui_detail
