/*
 * Hands enabled changes, delayed calls and coroutines to the world of the component's object, so
 * the component must be attached to an object first.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

const ClassInfo& Component::staticClass() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "Component";
        return i;
    }();
    return info;
}

Component::~Component() = default;

void Component::setEnabled(bool on) {
    // Setting the current value again sends no notification.
    if (enabled_ == on) return;
    enabled_ = on;
    world().onEnabledChanged(*this);
}

void Component::Invoke(std::string method, float seconds) {
    // The scheduler gets an absolute game time: at time 12, a delay of 3 gives 15.
    world().scheduler().invoke(*this, std::move(method), world().time().time + seconds);
}

void Component::CancelInvoke() { world().scheduler().cancelInvokes(*this); }
void Component::CancelInvoke(std::string_view method) { world().scheduler().cancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return world().scheduler().isInvoking(*this, method); }

void Component::StartCoroutine(Routine routine) {
    world().scheduler().start(*this, std::move(routine), world().time());
}

std::string Component::describe() const {
    // A component without an object has no path and reads "?.Component", for example.
    return (object_ ? object_->path() : std::string("?")) + "." + classInfo().name;
}

}  // namespace engine
