#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

void Scheduler::invoke(Component& owner, std::string method, double dueTime) {
    invokes_.push_back({Ref<Component>(&owner), std::move(method), dueTime, nextOrder_++});
}

void Scheduler::cancelInvokes(Component& owner) {
    std::erase_if(invokes_, [&](const DelayedCall& d) { return d.owner.get() == &owner; });
}

void Scheduler::cancelInvoke(Component& owner, std::string_view method) {
    std::erase_if(invokes_, [&](const DelayedCall& d) { return d.owner.get() == &owner && d.method == method; });
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const DelayedCall& d) { return d.owner.get() == &owner && d.method == method; });
}

void Scheduler::start(Component& owner, Routine routine, const TimeState& t) {
    auto r = std::make_unique<Running>(Running{Ref<Component>(&owner), std::move(routine)});
    Running& ref = *r;
    routines_.push_back(std::move(r));
    // The first step runs at once, up to the routine's first wait.
    if (stepRoutine(ref, t)) ref.stopped = true;
    if (!running_) sweep();
}

void Scheduler::stopRoutines(const Component& owner) {
    // Marked only: a routine may stop itself while it runs; sweep() frees them.
    for (auto& r : routines_)
        if (r->owner.get() == &owner) r->stopped = true;
    if (!running_) sweep();
}

void Scheduler::sweep() {
    std::erase_if(routines_, [](const std::unique_ptr<Running>& r) { return r->stopped; });
}

bool Scheduler::stepRoutine(Running& r, const TimeState& t) {
    Component* c = r.owner.get();
    if (!c || c->isDestroying() || r.stopped) return true;
    bool finished = true;
    bool wasRunning = std::exchange(running_, true);
    World::guarded(*c, "routine", [&] { finished = r.routine.step(t.frameCount, t.time, t.unscaledTime); });
    running_ = wasRunning;
    return finished;
}

void Scheduler::run(const TimeState& t) {
    // Delayed calls: the due ones, in order of due time, then of request. Calls made from a
    // callback wait for a later frame.
    std::vector<DelayedCall> due;
    std::erase_if(invokes_, [&](DelayedCall& d) {
        if (d.due > t.time + kTimeSlack) return false;
        due.push_back(std::move(d));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedCall& d : due) {
        Component* c = d.owner.get();
        if (!c || c->isDestroying()) continue;
        const MethodInfo* m = c->classInfo().method(d.method);
        if (!m) {
            log::error(c->describe() + "." + d.method + ": delayed call of a method that does not exist");
            continue;
        }
        World::guarded(*c, m->name.c_str(), [&] { m->call(*c, Arg{}); });
    }

    // Routines started during this pass have run their first step already; they continue next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Running* r = routines_[i].get();
        if (!r->stopped && stepRoutine(*r, t)) r->stopped = true;
    }
    sweep();
}

}  // namespace engine
