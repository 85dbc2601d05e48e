/*
 * Keeps three things in step: the stored settings, the panel's widgets, and the audio player that
 * does the playing. VolumeControl copies from the store to the other two, while the music and
 * sound buttons change all three at once. The sound methods forward to audioMngr, which
 * GetAudioManager fills in shortly after start. Opening and closing the bar is a timed sequence
 * guarded by isSettingsOpen and isRotating, and its delayed steps run through Invoke.
 */
#include "game/menus/settings_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/field_codecs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

COOKLING_DEFINE_COMPONENT(SettingsManager)

engine::Ref<SettingsManager> SettingsManager::Instance;
engine::Ref<AudioManager> SettingsManager::endedInstanceLink;

namespace {
using engine::PlayerPrefs;

constexpr float kLinkDelay = 0.3f;  // seconds after the first frame
constexpr float kSpinTime = 0.8f;   // the settings button is disabled this long
constexpr float kSpinSpeed = 5.0f;  // degrees a frame
// These values index btnSprs, so their order must match the order of the sprites in the scene
// file, and all four sprites must be there.
enum Sprite { MusicOn, MusicOff, SoundOn, SoundOff };

void show(const engine::ObjectRef& button, const engine::SpritePtr& sprite) {
    button->requireComponent<engine::Image>().sprite = sprite;
}
}  // namespace

void SettingsManager::reflect(engine::Reflector<SettingsManager>& r) {
    r.field("popup", &SettingsManager::popup)
        .field("BGMSlider", &SettingsManager::BGMSlider)
        .field("soundSlider", &SettingsManager::soundSlider)
        .field("VibrateToggle", &SettingsManager::VibrateToggle)
        .field("TutorialToggle", &SettingsManager::TutorialToggle)
        .field("settingsBtn", &SettingsManager::settingsBtn)
        .field("btnsMask", &SettingsManager::btnsMask)
        .field("btns", &SettingsManager::btns)
        .field("bgmBtn", &SettingsManager::bgmBtn)
        .field("soundBtn", &SettingsManager::soundBtn)
        .field("btnSprs", &SettingsManager::btnSprs)
        .field("BGmOn", &SettingsManager::BGmOn)
        .field("SFXOn", &SettingsManager::SFXOn)
        .field("rotSpeed", &SettingsManager::rotSpeed)
        .field("isSettingsOpen", &SettingsManager::isSettingsOpen)
        .field("isRotating", &SettingsManager::isRotating)
        .field("starParticle", &SettingsManager::starParticle)
        .field("burstParticle", &SettingsManager::burstParticle)
        .method("BtnClickSnd", &SettingsManager::BtnClickSnd)
        .method("SettingBtnClickSnd", &SettingsManager::SettingBtnClickSnd)
        .method("RevealSnd", &SettingsManager::RevealSnd)
        .method("DropSnd", &SettingsManager::DropSnd)
        .method("LevelFinishSnd", &SettingsManager::LevelFinishSnd)
        .method("PlayBGM", &SettingsManager::PlayBGM)
        .method("PauseBGM", &SettingsManager::PauseBGM)
        .method("ChangeBGM", &SettingsManager::ChangeBGM)
        .method("PlayParticleSnd", &SettingsManager::PlayParticleSnd)
        .method("PlayAtOnce", &SettingsManager::PlayAtOnce)
        .method("PlayAtOnce1", &SettingsManager::PlayAtOnce1)
        .method("PlayLoopSnd", &SettingsManager::PlayLoopSnd)
        .method("StopLoopSnd", &SettingsManager::StopLoopSnd)
        .method("StopSounds", &SettingsManager::StopSounds)
        .method("StopPartSounds", &SettingsManager::StopPartSounds)
        .method("SettingsControl", &SettingsManager::SettingsControl)
        .method("EnableSettingsBtn", &SettingsManager::EnableSettingsBtn)
        .method("HideMask", &SettingsManager::HideMask)
        .method("CloseSettings", &SettingsManager::CloseSettings)
        .method("VolumeControl", &SettingsManager::VolumeControl)
        .method("GetAudioManager", &SettingsManager::GetAudioManager)
        .method("BGMVolumeControl", &SettingsManager::BGMVolumeControl)
        .method("SoundVolumeControl", &SettingsManager::SoundVolumeControl)
        .method("vibrateToggleControl", &SettingsManager::vibrateToggleControl)
        .method("TutorialToggleControl", &SettingsManager::TutorialToggleControl)
        .method("GotoHome", &SettingsManager::GotoHome)
        .method("GotoMenu", &SettingsManager::GotoMenu)
        .method("GotoRestart", &SettingsManager::GotoRestart);
}

// ---- lifecycle

void SettingsManager::awake() { Instance = this; }

// A settings component that is no longer the current Instance leaves the saved link alone. This
// matters when a newer one has already taken over in awake before the old one is destroyed.
void SettingsManager::onDestroyed() {
    if (Instance.get() == this) endedInstanceLink = audioMngr;
}

// A live Instance decides alone. Until its own link is made this returns null, even if an ended
// Instance left a link behind; that link is used only while no Instance exists.
AudioManager* SettingsManager::instanceAudio() {
    if (SettingsManager* s = Instance.get()) return s->audioMngr.get();
    return endedInstanceLink.get();
}

void SettingsManager::start() {
    Instance = this;
    // The audio link is normally not made yet, so this first pass only sets the widgets.
    // GetAudioManager calls VolumeControl again once it has looked for the player, and that pass
    // applies the volumes.
    VolumeControl();
    // Invoke is given the method's name as text, here and in SettingsControl, so renaming one of
    // these methods means changing the string as well.
    Invoke("GetAudioManager", kLinkDelay);
}

void SettingsManager::update() {
    // Per frame, not per second: the spin is a fixed number of degrees each frame.
    if (isRotating) settingsBtn->transform().rotate({0, 0, rotSpeed});
}

// ---- sounds

void SettingsManager::BtnClickSnd() {
    if (audioMngr) audioMngr->btnClickSrc->Play();
}
void SettingsManager::SettingBtnClickSnd() {
    if (audioMngr) audioMngr->settingClickSrc->Play();
}
void SettingsManager::RevealSnd() {
    if (audioMngr) audioMngr->revealSrc->Play();
}
void SettingsManager::DropSnd() {
    if (audioMngr) audioMngr->dropSrc->Play();
}
void SettingsManager::LevelFinishSnd() {
    if (audioMngr) audioMngr->levelFinishSrc->Play();
}
void SettingsManager::PlayBGM() {
    if (audioMngr) audioMngr->PlayBGM();
}
void SettingsManager::PauseBGM() {
    if (audioMngr) audioMngr->PauseBGM();
}
// Uses this component's own link only. A request made while a scene is being created has to go
// through instanceAudio instead, as the front-end music does.
void SettingsManager::ChangeBGM(int n) {
    if (audioMngr) audioMngr->ChangeBGM(n);
}
void SettingsManager::PlayParticleSnd(int n) {
    if (audioMngr) audioMngr->PlayParticle1Snd(n);
}
void SettingsManager::PlayAtOnce(int n) {
    if (audioMngr) audioMngr->PlayAtOnce(n);
}
void SettingsManager::PlayAtOnce1(int n) {
    if (audioMngr) audioMngr->PlayAtOnce1(n);
}
void SettingsManager::PlayLoopSnd(int n) {
    if (audioMngr) audioMngr->PlayLoopSnd(n);
}
void SettingsManager::StopLoopSnd() {
    if (audioMngr) audioMngr->StopLoopSnd();
}
void SettingsManager::StopSounds() {
    if (audioMngr) audioMngr->StopSounds();
}
void SettingsManager::StopPartSounds() {
    if (audioMngr) audioMngr->StopPartSounds();
}

// ---- panel

void SettingsManager::GetAudioManager() {
    // With no object tagged "Audio" the link stays as it was, and VolumeControl still refreshes
    // the panel.
    if (engine::ObjectRef player = world().findWithTag("Audio")) audioMngr = player->getComponent<AudioManager>();
    VolumeControl();
}

void SettingsManager::VolumeControl() {
    const float music = AudioManager::storedMusicVolume(), sound = AudioManager::storedSoundVolume();
    // Without notice: a slider's listeners store what it is set to, and showing is not choosing.
    if (BGMSlider) BGMSlider->SetValueWithoutNotify(music);
    if (soundSlider) soundSlider->SetValueWithoutNotify(sound);
    // A setting that was never stored counts as on, and any stored number other than 1 counts as
    // off.
    isVibrate = PlayerPrefs::GetInt("Vibrate", 1) == 1;
    isTutorial = PlayerPrefs::GetInt("MiniTutor", 1) == 1;
    if (VibrateToggle) VibrateToggle->setIsOn(isVibrate);
    if (TutorialToggle) TutorialToggle->setIsOn(isTutorial);

    // Only a volume of exactly 0 shows the "off" sprite; a stored 0.4 still shows the music as on.
    BGmOn = music == 0;
    show(bgmBtn, btnSprs.at(BGmOn ? MusicOff : MusicOn));
    SFXOn = sound == 0;
    show(soundBtn, btnSprs.at(SFXOn ? SoundOff : SoundOn));

    // The player's fields are filled first because its VolumeControl takes no arguments.
    if (audioMngr) {
        audioMngr->BGMvolume = music;
        audioMngr->soundVolume = sound;
        audioMngr->VolumeControl();
    }
}

// Without an audio player the press changes nothing, so flag, sprite and stored value stay in
// agreement. The button knows only silent and full: music set to 0.4 by the slider goes to 0 on
// the first press and to 1 on the second, not back to 0.4.
void SettingsManager::BGMVolumeControl() {
    if (!audioMngr) return;
    BGmOn = !BGmOn;
    show(bgmBtn, btnSprs.at(BGmOn ? MusicOff : MusicOn));
    audioMngr->BGMvolume = BGmOn ? 0.0f : 1.0f;
    audioMngr->BGMVolumeControl();
    PlayerPrefs::SetFloat("BGMVolume", audioMngr->BGMvolume);
    if (BGMSlider) BGMSlider->SetValueWithoutNotify(audioMngr->BGMvolume);  // the slider beside it follows
}

// The same steps as for the music, on the effects' own flag, volume and key, so either can be
// silenced alone.
void SettingsManager::SoundVolumeControl() {
    if (!audioMngr) return;
    SFXOn = !SFXOn;
    show(soundBtn, btnSprs.at(SFXOn ? SoundOff : SoundOn));
    audioMngr->soundVolume = SFXOn ? 0.0f : 1.0f;
    audioMngr->SoundVolumeControl();
    PlayerPrefs::SetFloat("SoundVolume", audioMngr->soundVolume);
    if (soundSlider) soundSlider->SetValueWithoutNotify(audioMngr->soundVolume);
}

// Only the stored value changes here; isVibrate follows when VolumeControl next reads it. The
// tutorial toggle works the same way with isTutorial.
void SettingsManager::vibrateToggleControl() { PlayerPrefs::SetInt("Vibrate", VibrateToggle->isOn() ? 1 : 0); }

void SettingsManager::TutorialToggleControl() { PlayerPrefs::SetInt("MiniTutor", TutorialToggle->isOn() ? 1 : 0); }

// One press starts the spin and the slide together and turns the button off for kSpinTime.
// isSettingsOpen still holds the state before the press when the branch is chosen, and is flipped
// only afterwards, so it already reads false while the bar is sliding out.
void SettingsManager::SettingsControl() {
    settingsBtn->requireComponent<engine::Button>().setEnabled(false);
    isRotating = true;
    auto& bar = btns->requireComponent<engine::Animator>();
    if (!isSettingsOpen) {
        btnsMask->setActive(true);
        bar.Play("Btns");
        // The turn depends on the frame rate: 0.8 s at 60 frames a second is about 48 steps of 5
        // degrees, or 240 degrees, and at 30 frames a second about 120.
        rotSpeed = -kSpinSpeed;  // clockwise on screen while opening
    } else {
        bar.Play("SettingsAnimOut");
        // The mask stays up while the bar slides out. The button is off for the same length of
        // time, so the bar cannot be reopened early and then lose its new mask to this delayed
        // call. Keep the two delays equal if either changes.
        Invoke("HideMask", kSpinTime);
        rotSpeed = kSpinSpeed;
    }
    isSettingsOpen = !isSettingsOpen;
    Invoke("EnableSettingsBtn", kSpinTime);
    SettingBtnClickSnd();
}

void SettingsManager::EnableSettingsBtn() {
    settingsBtn->requireComponent<engine::Button>().setEnabled(true);
    isRotating = false;
}

void SettingsManager::HideMask() { btnsMask->setActive(false); }

void SettingsManager::CloseSettings() {
    // Unlike the button, a tap on the mask is not disabled during the spin, hence the isRotating
    // check. Without it a tap while opening would start a second spin, which the first spin's
    // EnableSettingsBtn would cut short.
    if (isSettingsOpen && !isRotating) SettingsControl();
}

// ---- navigation

void SettingsManager::load(const std::string& scene) {
    // Takes effect after this frame, so the click plays on the surviving audio player across it.
    world().scenes().loadScene(scene);
    Instance->BtnClickSnd();
}

void SettingsManager::GotoHome(int) { load("Home"); }
void SettingsManager::GotoMenu(int) { load("Menu"); }
// Reloads the running scene by its own name; stored settings and static values such as the
// remembered book page are not reset by this.
void SettingsManager::GotoRestart() { load(world().scenes().activeSceneName()); }
