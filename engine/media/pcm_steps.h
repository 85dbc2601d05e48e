#pragma once
// The making of a sound a piece at a time: a coroutine that pauses between pieces
// (`co_yield PcmSteps::pause;`) and ends with its samples (`co_return pcm;`). A thread of its own
// runs it straight through; a program without threads (a browser) runs a few pieces between
// frames, so a long render never holds up a frame.
//
//     PcmSteps render(std::string text) {      // by value: the coroutine keeps its arguments
//         Pcm pcm = ...;
//         for (...) { ...; co_yield PcmSteps::pause; }
//         co_return pcm;
//     }
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/media/pcm.h"

namespace engine::media {

class PcmSteps {
public:
    struct Pause {};
    static constexpr Pause pause{};

    struct promise_type {
        std::optional<Pcm> made;
        std::exception_ptr error;

        PcmSteps get_return_object() { return PcmSteps(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Pause) noexcept { return {}; }
        void return_value(Pcm pcm) { made = std::move(pcm); }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Steps that make the whole sound at once, with `make`.
    static PcmSteps whole(std::function<Pcm()> make);

    PcmSteps(PcmSteps&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    PcmSteps& operator=(PcmSteps&& o) noexcept {
        std::swap(h_, o.h_);
        return *this;
    }
    PcmSteps(const PcmSteps&) = delete;
    PcmSteps& operator=(const PcmSteps&) = delete;
    ~PcmSteps() {
        if (h_) h_.destroy();
    }

    // Makes the next piece; true once the sound is made. Rethrows what the making threw.
    bool step();
    bool done() const { return !h_ || h_.done(); }
    // The sound, once done.
    Pcm take();
    // Every remaining piece, then the sound.
    Pcm finish();

private:
    explicit PcmSteps(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace engine::media
