#pragma once
// Delayed calls of a named method and frame-stepped routines, owned by components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
struct TimeState;

class Scheduler {
public:
    void invoke(Component& owner, std::string method, double dueTime);
    void cancelInvokes(Component& owner);
    void cancelInvoke(Component& owner, std::string_view method);
    bool isInvoking(const Component& owner, std::string_view method) const;
    void start(Component& owner, Routine routine, const TimeState& t);
    void stopRoutines(const Component& owner);

    // Runs the delayed calls and routine steps that are due.
    void run(const TimeState& t);
    size_t routineCount() const { return routines_.size(); }

private:
    struct DelayedCall {
        Ref<Component> owner;
        std::string method;
        double due;
        long order;
    };
    struct Running {
        Ref<Component> owner;
        Routine routine;
        bool stopped = false;
    };
    bool stepRoutine(Running& r, const TimeState& t);
    void sweep();

    std::vector<DelayedCall> invokes_;
    std::vector<std::unique_ptr<Running>> routines_;  // stable addresses while routines run
    bool running_ = false;
    long nextOrder_ = 0;
};

}  // namespace engine
