#pragma once
// Scene events: listener lists configured in the scene file, each naming a target object, a
// component class, a method and an optional fixed argument (or "dynamic": the argument of the raise,
// such as the dragged item). Code may add listeners too. Listeners run in order, each isolated.
//
// Scene file form: [{"target": "Canvas/Panel", "component": "MenuManager", "method": "SelectScene",
//                    "arg": 2}, {"target": "Canvas/Panel", "component": "Object",
//                    "method": "SetActive", "arg": false}]
// The pseudo-component "Object" offers SetActive(bool) on the target object itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

class SceneEvent {
public:
    struct Listener {
        ObjectRef target;
        std::string component;
        std::string method;
        Arg arg;
        bool dynamic = false;  // pass the raise's argument instead of `arg`
    };

    // Listeners configured in the scene.
    std::vector<Listener> listeners;

    int persistentCount() const { return static_cast<int>(listeners.size()); }
    // Adds a listener in code; returns an id for removeListener.
    int addListener(std::function<void(const Arg&)> fn);
    void removeListener(int id);
    void removeAllListeners() { runtime_.clear(); }

    // Calls every listener in order; a failing listener logs one error line and the rest still run.
    void invoke(const Arg& dynamicArg = {}) const;

private:
    struct Runtime {
        int id;
        std::function<void(const Arg&)> fn;
    };
    std::vector<Runtime> runtime_;
    int nextId_ = 1;
};

// Calls a method by name on the first component of the given class on `target` (the class or a
// subclass of it). Logs one error line naming object, class and method when anything is missing
// or the method throws; returns whether the call completed.
bool callMethod(const ObjectRef& target, std::string_view componentClass, std::string_view method, const Arg& arg);
// Calls a method by name on every component of `target` that has it (tween and animation
// callbacks); returns how many were called.
int sendMessage(const ObjectRef& target, std::string_view method, const Arg& arg);

template <>
struct Codec<SceneEvent> {
    static void read(const json& j, SceneEvent& v, LoadContext& ctx, const std::string& p);
};
// A copy keeps the configured listeners (targets and arguments remapped into the copy), not the
// ones code added.
template <>
struct Clone<SceneEvent> {
    static void copy(const SceneEvent& from, SceneEvent& to, CloneContext& ctx);
};

}  // namespace engine
