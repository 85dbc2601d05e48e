#pragma once
// A sound clip. Its format and length are known as soon as it exists (from its file's header), so
// audio sources keep exact playback state without a single sample. The samples are made on
// demand: a sound device asks for them when a voice first plays the clip (request(): made on a
// thread of their own while the game goes on, or where there are no threads — a browser — a piece
// at a time between frames, makeQueued()), a tool or a test waits for them (load()). They can be
// let go (drop()) and are made again when next asked for; samples a voice still plays are taken up
// again rather than made twice.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/pcm.h"
#include "engine/media/pcm_steps.h"

namespace engine {

class AudioClip {
public:
    using Samples = std::vector<int16_t>;  // interleaved 16-bit frames
    // Makes the samples; throws std::exception with a message saying what went wrong.
    using Maker = std::function<media::Pcm()>;
    // Makes them a piece at a time (a long render).
    using SteppedMaker = std::function<media::PcmSteps()>;

    // A clip whose samples are at hand (a generated sound).
    AudioClip(std::string name, media::Pcm pcm);
    // A clip of `info`'s format and length whose samples `make` produces when first asked for.
    AudioClip(std::string name, media::ClipInfo info, Maker make);
    AudioClip(std::string name, media::ClipInfo info, SteppedMaker make);
    // A clip whose file could not be read: no length, it never sounds.
    explicit AudioClip(std::string name);
    ~AudioClip();  // waits for a make under way
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string name;
    const int rate = 44100;
    const int channels = 1;
    const std::size_t frames = 0;
    const bool missing = false;  // its file could not be read
    double length() const { return rate > 0 ? double(frames) / rate : 0.0; }

    // The samples when they are made, else null. Exactly frames * channels of them.
    std::shared_ptr<const Samples> samples() const;
    // The samples, or null after starting to make them in the background (once: a failed make
    // logs one line and the clip stays silent). Call it from the main thread.
    std::shared_ptr<const Samples> request() const;
    // The samples, made on this thread now if need be (after a background make under way).
    // Null when making them fails (logged once).
    std::shared_ptr<const Samples> load() const;
    // Lets go of the samples; a voice holding them plays on. A clip made from samples at hand
    // keeps them (there is nothing to make them again from).
    void drop() const;

    // How many times any clip's samples have been made, in this process.
    static uint64_t makes();

    // Whether request() makes samples on threads of their own (the default where there are
    // threads) or queues them for makeQueued(). Main thread only; tests turn threads off.
    static void useThreads(bool on);
    static bool usesThreads();
    // Without threads: goes on making the queued clips, in order, on this thread, until
    // `budgetSeconds` have passed (at least one piece). Call it between frames.
    static void makeQueued(double budgetSeconds);
    // How many clips wait in that queue.
    static std::size_t queued();

private:
    // Runs the maker, checks what it made against the header; on the calling thread.
    void make() const;
    // Checks what a maker made (or the error it threw) against the header and keeps it.
    void keep(std::optional<media::Pcm> made, std::string error) const;
    void dequeue() const;
    // The one error line of a failed make; with the mutex held.
    void reportFailureOnce() const;

    SteppedMaker make_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const Samples> held_;
    mutable std::weak_ptr<const Samples> last_;  // still alive while a voice plays them
    mutable bool making_ = false, failed_ = false, reported_ = false;
    mutable std::string error_;
    mutable std::thread worker_;                    // the background make; main thread only
    mutable std::optional<media::PcmSteps> steps_;  // a queued make under way (no threads)
};

}  // namespace engine
