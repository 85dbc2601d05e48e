#pragma once
// The settings panel of a scene (on the object named "SettingPanel") and the door through which
// all game code plays sounds: `SettingsManager::Instance->DropSnd()`.
//
// The panel: music and sound on/off buttons (stored as "BGMVolume" / "SoundVolume" 0 or 1), the
// vibration and mini-tutorial toggles ("Vibrate", "MiniTutor"), optional volume sliders, and a
// settings button that spins for 0.8 s while the button bar slides in ("Btns") or out
// ("SettingsAnimOut"); it cannot be pressed again until the spin ends. Navigation loads "Home",
// "Menu" or the current scene directly by name.
//
// Instance names the settings component created most recently. It links to the audio player
// (the object tagged "Audio") 0.3 s after its first frame; until then, and without an audio
// player, its sound operations do nothing. Instance is a checked handle: once its scene has ended
// it reads as none until the next settings component is created, so code that may run in that
// gap (while a scene is being created) uses Instance.get() and skips the sound when it is null.
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/menus/audio_manager.h"

class SettingsManager : public engine::Component {
    COOKLING_COMPONENT(SettingsManager, engine::Component)
    static void reflect(engine::Reflector<SettingsManager>& r);

    static engine::Ref<SettingsManager> Instance;
    // The audio link Instance had when its scene ended. The audio player outlives scenes, so
    // requests made while the next scene is being created (the home and menu music) still reach
    // it through the ended settings component's link, as they did in the original engine where an
    // ended component stayed callable.
    static engine::Ref<AudioManager> endedInstanceLink;
    // Instance's audio player: its link, or the ended Instance's link; null when neither exists.
    static AudioManager* instanceAudio();

    engine::ObjectRef popup;
    engine::Ref<engine::Slider> BGMSlider, soundSlider;         // optional
    engine::Ref<engine::Toggle> VibrateToggle, TutorialToggle;  // optional
    engine::ObjectRef settingsBtn;                              // with a Button; spins
    engine::ObjectRef btnsMask;              // backdrop of the bar, active while it is open or closing
    engine::ObjectRef btns;                  // the sliding bar, with an Animator
    engine::ObjectRef bgmBtn, soundBtn;      // with an Image each
    std::vector<engine::SpritePtr> btnSprs;  // music on, music off, sound on, sound off
    bool BGmOn = false;                      // true while the music is switched OFF
    bool SFXOn = false;                      // true while the effects are switched OFF
    float rotSpeed = 0;                      // degrees a frame
    bool isSettingsOpen = false;
    bool isRotating = false;
    bool isVibrate = true, isTutorial = true;
    engine::Ref<AudioManager> audioMngr;
    engine::Ref<engine::ParticleSystem> starParticle, burstParticle;

    // Sounds (nothing while audioMngr is absent).
    void BtnClickSnd();
    void SettingBtnClickSnd();
    void RevealSnd();
    void DropSnd();
    void LevelFinishSnd();
    void PlayBGM();
    void PauseBGM();
    void ChangeBGM(int n);
    void PlayParticleSnd(int n);
    void PlayAtOnce(int n);
    void PlayAtOnce1(int n);
    void PlayLoopSnd(int n);
    void StopLoopSnd();
    void StopSounds();
    void StopPartSounds();

    // Panel.
    void SettingsControl();  // the settings button
    void EnableSettingsBtn();
    // A tap on the dimmed scene around the open bar closes it (not while it is still turning).
    void CloseSettings();
    void HideMask();
    void VolumeControl();  // shows the stored state and applies it to the audio player
    void GetAudioManager();
    void BGMVolumeControl();    // the music button
    void SoundVolumeControl();  // the sound button
    void vibrateToggleControl();
    void TutorialToggleControl();

    // Navigation (the argument is ignored).
    void GotoHome(int n);
    void GotoMenu(int n);
    void GotoRestart();

    void awake() override;
    void start() override;
    void onDestroyed() override;
    void update() override;

private:
    void load(const std::string& scene);
};
