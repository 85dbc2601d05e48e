/*
 * Resumes a sound's coroutine from pause to pause until it ends, then moves the samples out.
 */
#include "engine/media/pcm_steps.h"

#include <stdexcept>

namespace engine::media {

PcmSteps PcmSteps::whole(std::function<Pcm()> make) { co_return make(); }

bool PcmSteps::step() {
    if (done()) return true;
    h_.resume();
    // Cleared as it is thrown: a later step returns true, and take throws logic_error.
    if (h_.done() && h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    return h_.done();
}

Pcm PcmSteps::take() {
    if (!h_ || !h_.done() || !h_.promise().made) throw std::logic_error("the sound is not made");
    return std::move(*h_.promise().made);
}

Pcm PcmSteps::finish() {
    while (!step()) {}
    return take();
}

}  // namespace engine::media
