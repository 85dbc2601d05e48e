#include "engine/core/audio_clip.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<uint64_t> makeCount{0};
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
    : name(std::move(name)), rate(info.rate), channels(info.channels), frames(info.frames), make_(std::move(make)) {}

AudioClip::AudioClip(std::string name) : name(std::move(name)), missing(true) {}

AudioClip::~AudioClip() {
    if (worker_.joinable()) worker_.join();
}

uint64_t AudioClip::makes() { return makeCount.load(); }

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
    making_ = true;
    lock.unlock();
    if (worker_.joinable()) worker_.join();  // the last make, long finished
    worker_ = std::thread([this] { make(); });
    return nullptr;
}

std::shared_ptr<const AudioClip::Samples> AudioClip::load() const {
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(mutex_);
        if (!held_) held_ = last_.lock();
        if (held_ || !make_ || frames == 0) return held_;
        making_ = true;
    }
    make();
    std::lock_guard lock(mutex_);
    if (failed_) reportFailureOnce();
    return held_;
}

void AudioClip::reportFailureOnce() const {
    if (!std::exchange(reported_, true)) log::error("audio clip " + name + ": " + error_ + "; playing silence");
}

void AudioClip::make() const {
    std::shared_ptr<Samples> made;
    std::string error;
    try {
        ++makeCount;
        media::Pcm pcm = make_();
        if (pcm.rate != rate || pcm.channels != channels)
            error = "made at " + std::to_string(pcm.rate) + " Hz, " + std::to_string(pcm.channels) +
                    " channels, but its header says " + std::to_string(rate) + " Hz, " + std::to_string(channels);
        else if (pcm.frames() != frames)
            error = "made " + std::to_string(pcm.frames()) + " frames, but its header says " + std::to_string(frames);
        else made = std::make_shared<Samples>(std::move(pcm.samples));
    } catch (const std::exception& e) {
        error = e.what();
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
    if (make_) held_.reset();
}

}  // namespace engine
