#pragma once
// Audio sources keep their playback state in the engine (playing, position, loop, volume, mute,
// one-shots) and advance it with game time, so headless runs answer "is it playing?" exactly.
// A backend only mirrors the voices onto real channels (see audio_output.h).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource : public Component {
    COOKLING_COMPONENT(AudioSource, Component)
    static void reflect(Reflector<AudioSource>& r);

    // Editor fields.
    ClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    // Plays the current clip from its start.
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `clip` once on top of whatever plays, at volume x volumeScale, leaving `clip` alone.
    void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1);

    // True while the clip or a one-shot is sounding (not when paused).
    bool isPlaying() const;
    double time() const { return position_; }  // seconds into the current clip

    void awake() override;
    void onDisabled() override;
    void onDestroyed() override;

    // Engine side: advance by dt seconds.
    void advance(double dt);

    struct OneShot {
        uint64_t voice;
        ClipPtr clip;
        float volumeScale;
        double position;
    };
    // Voice ids change whenever a clip (re)starts, so a backend knows when to restart a channel.
    uint64_t mainVoice() const { return mainVoice_; }
    bool mainPlaying() const { return playing_; }
    bool paused() const { return paused_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

private:
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    uint64_t mainVoice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
