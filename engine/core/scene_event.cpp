/*
 * Turns a raised event into method calls: configured listeners are resolved by component class and
 * method name on each raise, while functions added by code are called directly. Reading a scene
 * checks those names against ClassDB, yet callMethod looks them up again at call time, because the
 * target or its component may be gone by then. Single calls and broadcasts both run their callee
 * through World::guarded, so one failure does not end a loop. Loading and cloning touch only the
 * configured list.
 */
#include "engine/core/scene_event.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

int SceneEvent::addListener(std::function<void(const Arg&)> fn) {
    runtime_.push_back({nextId_, std::move(fn)});
    // Ids start at 1 and only grow, so after 1 is removed the next listener still gets a fresh
    // number, and a stale id removes nothing.
    return nextId_++;
}

void SceneEvent::removeListener(int id) {
    runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(), [id](const Runtime& r) { return r.id == id; }),
                   runtime_.end());
}

void SceneEvent::invoke(const Arg& dynamicArg) const {
    // Copies, so that a listener that changes this event does not disturb the raise in progress.
    auto configured = listeners;
    auto runtime = runtime_;
    // The result is ignored, so a missing target does not stop the listeners after it.
    for (const Listener& l : configured) callMethod(l.target, l.component, l.method, l.dynamic ? dynamicArg : l.arg);
    for (const Runtime& r : runtime) World::guarded("scene event listener", [&] { r.fn(dynamicArg); });
}

bool callMethod(const ObjectRef& target, std::string_view componentClass, std::string_view method, const Arg& arg) {
    std::string where = std::string(componentClass) + "." + std::string(method);
    Object* o = target.get();
    if (!o) {
        log::error(where + ": target object is missing or destroyed");
        return false;
    }
    if (componentClass == "Object") {
        if (method == "SetActive") {
            // The conversion of the argument happens inside the guarded call, so a throw from it
            // is handled like one from setActive.
            return World::guarded(o->path() + "." + where, [&] { o->setActive(ArgConvert<bool>::from(arg)); });
        }
        log::error(o->path() + "." + where + ": no such method");
        return false;
    }
    Component* c = o->getComponentByName(componentClass);
    if (!c) {
        log::error(o->path() + "." + where + ": the object has no " + std::string(componentClass) + " component");
        return false;
    }
    const MethodInfo* m = c->classInfo().method(method);
    if (!m) {
        log::error(c->describe() + "." + std::string(method) + ": no such method");
        return false;
    }
    return World::guarded(*c, m->name.c_str(), [&] { m->call(*c, arg); });
}

int sendMessage(const ObjectRef& target, std::string_view method, const Arg& arg) {
    Object* o = target.get();
    if (!o) {
        log::error(std::string(method) + ": target object is missing or destroyed");
        return 0;
    }
    // Collect first: a callback may add or remove components.
    std::vector<std::pair<ComponentRef, const MethodInfo*>> receivers;
    for (auto& c : o->components())
        if (const MethodInfo* m = c->classInfo().method(method); m && !c->isDestroying())
            receivers.emplace_back(c.get(), m);
    int n = 0;
    for (auto& receiver : receivers) {
        Component* c = receiver.first.get();
        const MethodInfo* m = receiver.second;
        // An earlier receiver may have destroyed this one; it is then skipped and not counted, so
        // three receivers can give a result of 2.
        if (!c) continue;
        // A method without parameter ignores the argument; one with a parameter needs it.
        World::guarded(*c, m->name.c_str(), [&] { m->call(*c, arg); });
        // Counts calls made, including those that failed, since the result of guarded is not
        // looked at.
        ++n;
    }
    return n;
}

void Clone<SceneEvent>::copy(const SceneEvent& from, SceneEvent& to, CloneContext& ctx) {
    to.listeners = from.listeners;
    for (auto& l : to.listeners) {
        // The source is a temporary copy because l.target is also the destination.
        Clone<ObjectRef>::copy(ObjectRef(l.target), l.target, ctx);
        Clone<Arg>::copy(Arg(l.arg), l.arg, ctx);
    }
}

void Codec<SceneEvent>::read(const json& j, SceneEvent& v, LoadContext& ctx, const std::string& p) {
    if (!j.is_array()) ctx.fail(p, "an array of listeners");
    v.listeners.clear();
    // Sized once, before the loop: the callback given to parseArg holds a pointer into an element,
    // which growing the vector later could leave dangling.
    v.listeners.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string lp = p + "[" + std::to_string(i) + "]";
        const json& e = j[i];
        if (!e.is_object()) ctx.fail(lp, "a listener {\"target\", \"component\", \"method\"}");
        SceneEvent::Listener& l = v.listeners[i];
        for (const char* key : {"target", "component", "method"})
            if (!e.contains(key) || !e[key].is_string()) ctx.fail(lp + "." + key, "a string");
        // Unknown keys are errors, so a misspelled "dynamic" is reported instead of silently
        // leaving the flag false.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg" &&
                it.key() != "dynamic")
                ctx.fail(memberPath(lp, it.key()), "one of target, component, method, arg, dynamic");
        l.component = e["component"].get<std::string>();
        l.method = e["method"].get<std::string>();
        if (e.contains("dynamic")) Codec<bool>::read(e["dynamic"], l.dynamic, ctx, lp + ".dynamic");
        Codec<ObjectRef>::read(e["target"], l.target, ctx, lp + ".target");

        MethodInfo setActive{"SetActive", ArgKind::Bool, {}, {}};
        const MethodInfo* m = nullptr;
        if (l.component == "Object") {
            if (l.method != "SetActive") ctx.fail(lp + ".method", "SetActive (the only method of \"Object\")");
            m = &setActive;
        } else {
            const ClassInfo* info = ClassDB::find(l.component);
            // The code relies on fail not returning, as info and m are used unchecked afterwards.
            if (!info) ctx.fail(lp + ".component", "a known component class");
            m = info->method(l.method);
            if (!m) ctx.fail(lp + ".method", "a method of " + l.component);
        }
        if (e.contains("arg")) {
            if (m->kind == ArgKind::None) ctx.fail(lp + ".arg", "no argument (" + l.method + " takes none)");
            Arg* slot = &l.arg;
            l.arg = parseArg(e["arg"], *m, ctx, lp + ".arg", [slot](Arg a) { *slot = std::move(a); });
        } else if (m->kind != ArgKind::None && !l.dynamic) {
            ctx.fail(lp + ".arg", "an argument for " + l.method);
        }
    }
}

}  // namespace engine
