#pragma once
// The bridge between engine audio sources and a sound device. Every frame the audio system lists
// the sounding voices; an output (the software mixer, mixer.h) starts playing a new voice id,
// stops the voices that are gone, and follows volume changes. Without an output the game is silent and the
// engine's playback state is the same.
#include <cstdint>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;

struct Voice {
    uint64_t id;
    std::shared_ptr<const AudioClip> clip;
    double position;  // seconds into the clip when the voice was listed
    float volume;     // 0..1, mute and volume scale applied
    bool loop;
    bool paused;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void mirror(const std::vector<Voice>& voices) = 0;
};

// Advances every audio source and hands the voices to the output, once a frame (phase Late).
class AudioSystem : public System {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    Phase phase() const override { return Phase::Late; }
    void update(float deltaTime) override;
    // The output is not owned; pass null before it goes away.
    void setOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }
    // Has a clip's samples made ahead of its first play (in the background); nothing without an
    // output, where nobody would hear them.
    void prefetch(const ClipPtr& clip) const;
    // The voices of the last update, in source order: each source's clip, then its one-shots.
    const std::vector<Voice>& voices() const { return voices_; }
    static uint64_t newVoiceId();

    // Sources announce themselves when they first wake or play; destroyed ones drop out.
    void add(AudioSource& source);

private:
    World& world_;
    AudioOutput* output_ = nullptr;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Voice> voices_;
};

}  // namespace engine
