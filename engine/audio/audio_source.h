#pragma once
// Audio sources keep their playback state in the engine (playing, position, loop, volume, mute,
// one-shots) and advance it with the world's clock, so headless runs answer "is it playing?" exactly.
// An output only plays the voices it is handed (see audio_output.h).
//
// Positions follow the unscaled clock (a sound device does not slow down with the time scale). Every
// operation first brings the state up to the current time, so a clip started in the middle of a frame
// counts from that frame's time, and the audio system brings every source up to date once a frame.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource : public Component {
    COOKLING_COMPONENT(AudioSource, Component)
    static void reflect(Reflector<AudioSource>& r);

    // Editor fields. Assigning another clip while one plays stops it.
    ClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  // plays each time the source becomes enabled and active

    // Plays the current clip from its start (also when paused). No clip, an empty clip, or a
    // disabled or inactive source: nothing happens.
    void Play();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `oneShot` once on top of whatever plays, at volume x volumeScale, leaving `clip` alone.
    void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1);

    // True while the clip or a one-shot is sounding (not when paused).
    bool isPlaying() const;
    double time() const { return position_; }  // seconds into the current clip

    void awake() override;
    void onEnabled() override;
    void onDisabled() override;

    // Engine side: brings playback up to `now` (the world's unscaled time): positions advance, a
    // looping clip wraps, a finished clip or one-shot ends.
    void sync(double now);

    struct OneShot {
        uint64_t voice;
        ClipPtr clip;
        float volumeScale;
        double position;
        bool paused;
    };
    // Voice ids change whenever a clip (re)starts, so an output knows when to start a voice afresh.
    uint64_t mainVoice() const { return mainVoice_; }
    bool mainPlaying() const { return playing_; }
    bool paused() const { return paused_; }
    const ClipPtr& playingClip() const { return playingClip_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

private:
    double now() const;
    void announce();                 // to the audio system, once
    bool canPlay(const ClipPtr& c);  // announces the source and brings it up to date
    void stopMain();

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    double syncedAt_ = 0;
    uint64_t mainVoice_ = 0;
    ClipPtr playingClip_;  // the clip the main voice plays
    bool registered_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
