#pragma once
// Frame-stepped routines as C++20 coroutines:
//
//     engine::Routine Blink(Component& c) {
//         co_await engine::Seconds{0.5f};    // game time
//         co_await engine::NextFrame{};
//         co_await OtherRoutine();           // runs the other routine to its end
//     }
//     component.StartCoroutine(Blink(*this));
//
// A routine belongs to the component that started it and stops when that component is destroyed or
// its object is deactivated. An exception ends the routine with one error line.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct NextFrame {};
struct Seconds {
    float value;
};
struct RealSeconds {  // unscaled time
    float value;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Frame, GameTime, RealTime, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;  // time to wait for (GameTime / RealTime)
        long frame = 0;    // frame count at suspension (Frame)
        Handle child;      // routine awaited (Child), owned here
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(RealSeconds s);
        std::suspend_always await_transform(Routine&& child);
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !h_ || h_.done(); }
    // Resumes the routine when what it waits for has happened; returns true when it has finished.
    // Rethrows the routine's exception.
    bool step(long frameCount, double gameTime, double realTime);
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

}  // namespace engine
