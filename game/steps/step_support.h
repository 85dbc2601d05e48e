#pragma once
// Small helpers shared by the cooking step controllers.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/menus/settings_manager.h"
#include "game/toolkit/custom_drag.h"

namespace steps {

// The scene's settings component, the door for every sound of a step; null when the scene has
// none, and then nothing plays (as when it is not linked to the audio player yet).
inline SettingsManager* sounds() { return SettingsManager::Instance.get(); }

// Entry i of an editor array. An array shorter than the scene needs is a configuration error: it
// stops the operation that meets it, naming the field.
template <class T>
const T& entry(const std::vector<T>& v, int i, const char* field) {
    if (i < 0 || i >= static_cast<int>(v.size()))
        throw std::out_of_range(std::string(field) + " has no entry " + std::to_string(i) + " (it has " +
                                std::to_string(v.size()) + ")");
    return v[static_cast<size_t>(i)];
}

// Activates or deactivates an optional object; none is left alone.
inline void setActiveIfSet(const engine::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

// The number of a step item, from its name ("0", "12"). An item not named with its number is a
// configuration error.
inline int itemNumber(const engine::ObjectRef& item) {
    auto n = parseWholeNumber(item->name());
    if (!n) throw std::invalid_argument("item " + item->path() + " is not named with its number");
    return *n;
}

}  // namespace steps
