/*
 * Makes a clip's samples when asked and shares them by reference counting. request() starts a make
 * on the clip's thread or queues it for makeQueued(), load() makes them on the calling thread, and
 * these routes end in keep(), which checks the result against the header. held_ is the clip's own
 * reference and last_ a weak one, so after drop() samples that a voice still holds are found
 * again. The mutex guards those pointers and the state flags; worker_, steps_ and the queue have
 * no lock and belong to the main thread.
 */
#include "engine/core/audio_clip.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<uint64_t> makeCount{0};

// A browser build without threads (std::thread would throw there) queues its makes instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
bool threadsOn = false;
#else
bool threadsOn = true;
#endif

// The clips whose makes wait for makeQueued(), first asked first made; main thread only.
std::deque<const AudioClip*>& makeQueue() {
    static std::deque<const AudioClip*> queue;
    return queue;
}
}  // namespace

AudioClip::AudioClip(std::string name, media::Pcm pcm)
    : name(std::move(name)),
      rate(pcm.rate),
      channels(pcm.channels),
      frames(pcm.frames()),
      held_(std::make_shared<const Samples>(std::move(pcm.samples))) {
    last_ = held_;
}

AudioClip::AudioClip(std::string name, media::ClipInfo info, Maker make)
    : AudioClip(std::move(name), info,
                SteppedMaker([make = std::move(make)] { return media::PcmSteps::whole(make); })) {}

AudioClip::AudioClip(std::string name, media::ClipInfo info, SteppedMaker make)
    : name(std::move(name)), rate(info.rate), channels(info.channels), frames(info.frames), make_(std::move(make)) {}

AudioClip::AudioClip(std::string name) : name(std::move(name)), missing(true) {}

AudioClip::~AudioClip() {
    // The thread uses this object, and destroying a joinable std::thread ends the program. The
    // queue holds bare pointers, so the clip must leave it as well.
    if (worker_.joinable()) worker_.join();
    dequeue();
}

uint64_t AudioClip::makes() { return makeCount.load(); }

void AudioClip::useThreads(bool on) { threadsOn = on; }
bool AudioClip::usesThreads() { return threadsOn; }
std::size_t AudioClip::queued() { return makeQueue().size(); }

std::shared_ptr<const AudioClip::Samples> AudioClip::samples() const {
    std::lock_guard lock(mutex_);
    return held_ ? held_ : last_.lock();
}

std::shared_ptr<const AudioClip::Samples> AudioClip::request() const {
    std::unique_lock lock(mutex_);
    if (!held_) held_ = last_.lock();
    if (held_ || making_ || !make_ || frames == 0) return held_;
    if (failed_) {
        reportFailureOnce();
        return nullptr;
    }
    // Set under the lock, so another request during the make returns null instead of starting or
    // queueing a second one.
    making_ = true;
    lock.unlock();
    if (!threadsOn) {
        makeQueue().push_back(this);
        return nullptr;
    }
    // A finished thread stays joinable until joined, and assigning over a joinable one would
    // terminate the program. The mutex is already released, because keep() needs it on the worker.
    if (worker_.joinable()) worker_.join();  // the last make, long finished
    worker_ = std::thread([this] { make(); });
    return nullptr;
}

std::shared_ptr<const AudioClip::Samples> AudioClip::load() const {
    if (worker_.joinable()) worker_.join();
    if (steps_) {
        // A queued make under way is finished here rather than begun again.
        dequeue();
        std::optional<media::PcmSteps> steps = std::exchange(steps_, std::nullopt);
        try {
            keep(steps->finish(), {});
        } catch (const std::exception& e) {
            keep(std::nullopt, e.what());
        }
    } else {
        dequeue();
        {
            // The lock ends with this block, because make() reaches keep(), which locks the same
            // mutex.
            std::lock_guard lock(mutex_);
            if (!held_) held_ = last_.lock();
            if (held_ || !make_ || frames == 0) return held_;
            making_ = true;
        }
        make();
    }
    std::lock_guard lock(mutex_);
    if (failed_) reportFailureOnce();
    return held_;
}

void AudioClip::makeQueued(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(budgetSeconds);
    auto& queue = makeQueue();
    bool first = true;
    // The first piece runs even with a budget of 0. The clock is read between pieces, so a long
    // piece can overrun the budget.
    while (!queue.empty() && (first || Clock::now() < until)) {
        first = false;
        const AudioClip* clip = queue.front();
        try {
            if (!clip->steps_) {
                ++makeCount;
                clip->steps_.emplace(clip->make_());
            }
            // An unfinished clip stays at the front, so later calls complete it before the next
            // one starts.
            if (!clip->steps_->step()) continue;
            media::Pcm made = clip->steps_->take();
            clip->steps_.reset();
            queue.pop_front();
            clip->keep(std::move(made), {});
        } catch (const std::exception& e) {
            clip->steps_.reset();
            queue.pop_front();
            clip->keep(std::nullopt, e.what());
        }
    }
}

void AudioClip::dequeue() const {
    auto& queue = makeQueue();
    queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
}

void AudioClip::reportFailureOnce() const {
    if (!std::exchange(reported_, true)) log::error("audio clip " + name + ": " + error_ + "; playing silence");
}

void AudioClip::make() const {
    // An exception leaving a thread function would terminate the program, so it becomes a stored
    // error that request() or load() logs.
    try {
        ++makeCount;
        keep(make_().finish(), {});
    } catch (const std::exception& e) {
        keep(std::nullopt, e.what());
    }
}

void AudioClip::keep(std::optional<media::Pcm> pcm, std::string error) const {
    std::shared_ptr<Samples> made;
    if (pcm) {
        // With a header of 44100 frames, a make of 44000 is refused, since samples() promises
        // exactly frames * channels values.
        if (pcm->rate != rate || pcm->channels != channels)
            error = "made at " + std::to_string(pcm->rate) + " Hz, " + std::to_string(pcm->channels) +
                    " channels, but its header says " + std::to_string(rate) + " Hz, " + std::to_string(channels);
        else if (pcm->frames() != frames)
            error = "made " + std::to_string(pcm->frames()) + " frames, but its header says " + std::to_string(frames);
        else made = std::make_shared<Samples>(std::move(pcm->samples));
    }
    std::lock_guard lock(mutex_);
    making_ = false;
    if (made) {
        held_ = made;
        last_ = made;
    } else {
        failed_ = true;
        error_ = std::move(error);
    }
}

void AudioClip::drop() const {
    std::lock_guard lock(mutex_);
    // last_ is left alone, so a later request can take up the same samples while something still
    // holds them.
    if (make_) held_.reset();
}

}  // namespace engine
