#pragma once
// A second, simpler audio pair for scenes that carry their own sources: AudioControl (reached
// through its static `instance`) plays one-shots and loops by index, and SettingPanel shows and
// stores a music and an effects slider under "MUSICVOL" and "SFXVOL" (independent of the main
// settings panel's keys).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

class AudioControl : public engine::Component {
    COOKLING_COMPONENT(AudioControl, engine::Component)
    static void reflect(engine::Reflector<AudioControl>& r);

    static engine::Ref<AudioControl> instance;

    engine::Ref<engine::AudioSource> BGM, PlaySound, PlayLoop, BtnClick;
    std::vector<engine::ClipPtr> SingleClips, LoopClips;

    // An absent source or clip is skipped; an index outside its list logs one line.
    void Play(int n);       // one-shot of SingleClips[n] on PlaySound
    void PlayLoops(int n);  // PlayLoop takes LoopClips[n] and plays (its loop flag as set up)
    void PlayBtnClick();
    void StopLoop();
    void BGVolumeControl(float n);
    void SfxVolumeControl(float n);  // PlaySound, PlayLoop and BtnClick

    void awake() override;
};

class SettingPanel : public engine::Component {
    COOKLING_COMPONENT(SettingPanel, engine::Component)
    static void reflect(engine::Reflector<SettingPanel>& r);

    engine::Ref<engine::Slider> MusicSlider, SfxSlider;
    float MusicVolume = 1, SfxVolume = 1;

    void CheckSliderStatus();  // stored volumes onto the sliders and AudioControl
    void AdjustMusicVolume(engine::Slider& s);
    void AdjustSfxVolume(engine::Slider& s);

    void start() override { CheckSliderStatus(); }
};
