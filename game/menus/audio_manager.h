#pragma once
// The game's one audio player, on a scene object tagged "Audio" that survives scene loads (the
// copy a later scene brings removes itself, so the music plays on without a restart). It owns the
// music source, ten effect sources and three clip lists; which index is which sound is listed in
// assets/templates/README.md. A clip index outside its list logs one line and plays nothing.
// While the looping effect of a step plays, the music is gently turned down (ducked) so the
// cooking sound and the feedback over it stay clear; it comes back when the loop stops.
// With no BGMClips given, the music tracks are the dish list's (dish_list.h): dish n's at n, the
// front-end theme after them, which the music source starts on.
// Of the music, only the playing track and the one likely next are held in memory: the player
// goes back and forth between the front-end theme and a dish's track, so the next is the track
// played before. That one is made ahead when there is a sound device; the others' samples are let
// go and made again if they come back.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

class AudioManager : public engine::Component {
    COOKLING_COMPONENT(AudioManager, engine::Component)
    static void reflect(engine::Reflector<AudioManager>& r);

    using Source = engine::Ref<engine::AudioSource>;
    using Clips = std::vector<engine::ClipPtr>;

    Source bgmSrc;
    Source btnClickSrc;  // button click; also plays one-shots by index
    Source settingClickSrc;
    Source revealSrc;
    Source dropSrc;
    Source levelFinishSrc;
    Source particleSrc1, particleSrc2;  // clips from particleClips
    Source specialSrc1, specialSrc2;    // one-shots from clips
    Source LoopSnd;                     // the looping effect of a step, from clips
    Clips BGMClips;
    Clips clips;
    Clips particleClips;
    int curBGMId = 0;
    float BGMvolume = 1;
    float soundVolume = 1;
    bool isBGMPlaying = true;
    bool isSoundPlaying = true;

    void ChangeBGM(int n);  // track n, looping, from its start
    void PlayBGM();
    void PauseBGM();
    void PlayBtnClickSnd(int n);
    void PlayAtOnce(int n);   // dropped while specialSrc1 still plays
    void PlayAtOnce1(int n);  // always plays
    void PlayParticle1Snd(int n);
    void PlayParticle2Snd(int n);
    void PlayLoopSnd(int n);
    void StopLoopSnd();
    // Stops the click, particle and special sources; music, loop and the fixed effects play on.
    void StopSounds();
    void StopPartSounds();
    void BGMVolumeControl();    // bgmSrc volume = BGMvolume
    void SoundVolumeControl();  // every effect source's volume = soundVolume
    void VolumeControl();
    // n != 0 flips the switch; the sources are muted while it is off. Returns the switch.
    bool BGMControl(int n);
    bool SoundControl(int n);

    // The ten sources other than the music.
    std::vector<Source> effectSources() const;

    // The volumes the settings panel stores ("BGMVolume", "SoundVolume"; absent: full). The player
    // applies them as it wakes, so music switched off stays silent from the first sample in every
    // scene, with or without a panel.
    static float storedMusicVolume();
    static float storedSoundVolume();

    void awake() override;
    void start() override;
    void update() override;

    static constexpr float kDuck = 0.7f;         // music gain under a loop, about -3 dB
    static constexpr float kDuckSeconds = 0.3f;  // to go down or back up
    float musicDuck() const { return duck_; }

private:
    float duck_ = 1;
    engine::ClipPtr nextTrack_;  // the track likely to follow the playing one
    void keepOnly(const engine::ClipPtr& playing);
    // The clip at n, or null after logging one line when n lies outside the list.
    engine::ClipPtr clipAt(const Clips& list, std::string_view listName, int n) const;
};
