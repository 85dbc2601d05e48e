/*
 * Each co_await stores in the routine's promise what it waits for and suspends; step() later
 * compares that record with the frame count and clocks it is given and resumes the coroutine once
 * the wait is over. An awaited routine is held by the promise of the one awaiting it and is
 * stepped through it, so stepping the outermost routine drives the whole chain.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = time().frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = Wait::GameTime;
    until = time().time + s.value;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
    wait = Wait::RealTime;
    until = time().unscaledTime + s.value;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& c) {
    wait = Wait::Child;
    if (child) child.destroy();
    child = c.release();
    return {};
}

namespace {
// Steps a routine handle; returns true when it has finished. Rethrows its exception.
bool stepHandle(Routine::Handle h, long frameCount, double gameTime, double realTime) {
    auto& p = h.promise();
    for (;;) {
        switch (p.wait) {
        case Routine::Wait::Frame:
            // A wait begun in frame 10 holds through further steps in frame 10 and ends at the
            // first step with 11 or more.
            if (frameCount <= p.frame) return false;
            break;
        case Routine::Wait::GameTime:
            if (gameTime + kTimeSlack < p.until) return false;
            break;
        case Routine::Wait::RealTime:
            if (realTime + kTimeSlack < p.until) return false;
            break;
        case Routine::Wait::Child:
            if (!stepHandle(p.child, frameCount, gameTime, realTime)) return false;
            p.child.destroy();
            p.child = {};
            break;
        case Routine::Wait::None:
            break;
        }
        // Cleared before resuming, because the body records its next wait during resume();
        // clearing afterwards would lose it.
        p.wait = Routine::Wait::None;
        h.resume();
        if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
        if (h.done()) return true;
        // A child that was just awaited runs at once, up to its first wait.
        if (p.wait != Routine::Wait::Child) return false;
    }
}
}  // namespace

bool Routine::step(long frameCount, double gameTime, double realTime) {
    if (!h_ || h_.done()) return true;
    return stepHandle(h_, frameCount, gameTime, realTime);
}

}  // namespace engine
