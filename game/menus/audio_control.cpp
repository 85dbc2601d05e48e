/*
 * Plays music, effects and loops through separate audio sources and keeps their volumes in step
 * with two sliders. A slider change goes to SettingPanel, which stores the value and passes it on
 * through AudioControl::instance. CheckSliderStatus goes the other way, from the stored values to
 * sliders and sources. An AudioControl must therefore have run awake() before the panel's methods
 * are called.
 */
#include "game/menus/audio_control.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

COOKLING_DEFINE_COMPONENT(AudioControl)
COOKLING_DEFINE_COMPONENT(SettingPanel)

engine::Ref<AudioControl> AudioControl::instance;

namespace {
// The clip at n; null (with one line when n lies outside the list) otherwise.
engine::ClipPtr clipAt(const AudioControl& owner, const std::vector<engine::ClipPtr>& list, const char* listName,
                       int n) {
    // With 3 clips, 0 to 2 are valid. An empty entry inside the range comes back as null without a
    // warning, and the callers then play nothing.
    if (n >= 0 && n < static_cast<int>(list.size())) return list[n];
    engine::log::warning(owner.describe() + ": no clip " + std::to_string(n) + " in " + listName + " (" +
                         std::to_string(list.size()) + " clips); nothing plays");
    return nullptr;
}
}  // namespace

void AudioControl::reflect(engine::Reflector<AudioControl>& r) {
    r.field("BGM", &AudioControl::BGM)
        .field("PlaySound", &AudioControl::PlaySound)
        .field("PlayLoop", &AudioControl::PlayLoop)
        .field("BtnClick", &AudioControl::BtnClick)
        .field("SingleClips", &AudioControl::SingleClips)
        .field("LoopClips", &AudioControl::LoopClips)
        .method("Play", &AudioControl::Play)
        .method("PlayLoops", &AudioControl::PlayLoops)
        .method("PlayBtnClick", &AudioControl::PlayBtnClick)
        .method("StopLoop", &AudioControl::StopLoop)
        .method("BGVolumeControl", &AudioControl::BGVolumeControl)
        .method("SfxVolumeControl", &AudioControl::SfxVolumeControl);
}

// The component that woke last becomes the one the settings panel controls.
void AudioControl::awake() { instance = this; }

void AudioControl::Play(int n) {
    if (!PlaySound) return;
    if (auto clip = clipAt(*this, SingleClips, "SingleClips", n)) PlaySound->PlayOneShot(clip);
}

void AudioControl::PlayLoops(int n) {
    if (!PlayLoop) return;
    // The source is touched only once a clip is found, so a bad number leaves the current loop as
    // it was.
    if (auto clip = clipAt(*this, LoopClips, "LoopClips", n)) {
        PlayLoop->clip = clip;
        PlayLoop->Play();
    }
}

void AudioControl::PlayBtnClick() {
    if (BtnClick) BtnClick->Play();
}

void AudioControl::StopLoop() {
    if (PlayLoop) PlayLoop->Stop();
}

void AudioControl::BGVolumeControl(float n) { BGM->volume = n; }

// One value serves all three effect sources; the music is set separately by BGVolumeControl.
void AudioControl::SfxVolumeControl(float n) {
    PlaySound->volume = n;
    PlayLoop->volume = n;
    BtnClick->volume = n;
}

void SettingPanel::reflect(engine::Reflector<SettingPanel>& r) {
    r.field("MusicSlider", &SettingPanel::MusicSlider)
        .field("SfxSlider", &SettingPanel::SfxSlider)
        .field("MusicVolume", &SettingPanel::MusicVolume)
        .field("SfxVolume", &SettingPanel::SfxVolume)
        .method("CheckSliderStatus", &SettingPanel::CheckSliderStatus)
        .method("AdjustMusicVolume", &SettingPanel::AdjustMusicVolume)
        .method("AdjustSfxVolume", &SettingPanel::AdjustSfxVolume);
}

void SettingPanel::CheckSliderStatus() {
    // A volume that was never stored reads as 1, so both sliders and sources begin at that value.
    MusicVolume = engine::PlayerPrefs::GetFloat("MUSICVOL", 1.0f);
    SfxVolume = engine::PlayerPrefs::GetFloat("SFXVOL", 1.0f);
    MusicSlider->setValue(MusicVolume);
    SfxSlider->setValue(SfxVolume);
    AudioControl::instance->BGVolumeControl(MusicVolume);
    AudioControl::instance->SfxVolumeControl(SfxVolume);
}

void SettingPanel::AdjustMusicVolume(engine::Slider& s) {
    // Reads the slider passed in by the event, not the MusicSlider field. The value is stored on
    // every call, so CheckSliderStatus finds the latest one.
    MusicVolume = s.value();
    engine::PlayerPrefs::SetFloat("MUSICVOL", MusicVolume);
    AudioControl::instance->BGVolumeControl(MusicVolume);
}

void SettingPanel::AdjustSfxVolume(engine::Slider& s) {
    SfxVolume = s.value();
    engine::PlayerPrefs::SetFloat("SFXVOL", SfxVolume);
    AudioControl::instance->SfxVolumeControl(SfxVolume);
}
