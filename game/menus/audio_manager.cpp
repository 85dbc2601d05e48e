/*
 * Turns clip indices into sound on a fixed set of sources and keeps their volume and mute state in
 * step with two volumes and two switches. Waking loads the stored volumes and, when no tracks were
 * given, fills the music list from the dish list. The play calls that take an index go through
 * clipAt, so a bad one ends there with a log line. Music volume is the product of BGMvolume and
 * duck_, which update moves frame by frame while the loop source is audible. Changing track also
 * decides which music samples stay in memory.
 */
#include "game/menus/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_output.h"
#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/dish_list.h"
#include "game/menus/keep_first.h"

COOKLING_DEFINE_COMPONENT(AudioManager)

void AudioManager::reflect(engine::Reflector<AudioManager>& r) {
    r.field("bgmSrc", &AudioManager::bgmSrc)
        .field("btnClickSrc", &AudioManager::btnClickSrc)
        .field("settingClickSrc", &AudioManager::settingClickSrc)
        .field("revealSrc", &AudioManager::revealSrc)
        .field("dropSrc", &AudioManager::dropSrc)
        .field("levelFinishSrc", &AudioManager::levelFinishSrc)
        .field("particleSrc1", &AudioManager::particleSrc1)
        .field("particleSrc2", &AudioManager::particleSrc2)
        .field("specialSrc1", &AudioManager::specialSrc1)
        .field("specialSrc2", &AudioManager::specialSrc2)
        .field("LoopSnd", &AudioManager::LoopSnd)
        .field("BGMClips", &AudioManager::BGMClips)
        .field("clips", &AudioManager::clips)
        .field("particleClips", &AudioManager::particleClips)
        .field("curBGMId", &AudioManager::curBGMId)
        .field("BGMvolume", &AudioManager::BGMvolume)
        .field("soundVolume", &AudioManager::soundVolume)
        .field("isBGMPlaying", &AudioManager::isBGMPlaying)
        .field("isSoundPlaying", &AudioManager::isSoundPlaying)
        .method("ChangeBGM", &AudioManager::ChangeBGM)
        .method("PlayBGM", &AudioManager::PlayBGM)
        .method("PauseBGM", &AudioManager::PauseBGM)
        .method("PlayBtnClickSnd", &AudioManager::PlayBtnClickSnd)
        .method("PlayAtOnce", &AudioManager::PlayAtOnce)
        .method("PlayAtOnce1", &AudioManager::PlayAtOnce1)
        .method("PlayParticle1Snd", &AudioManager::PlayParticle1Snd)
        .method("PlayParticle2Snd", &AudioManager::PlayParticle2Snd)
        .method("PlayLoopSnd", &AudioManager::PlayLoopSnd)
        .method("StopLoopSnd", &AudioManager::StopLoopSnd)
        .method("StopSounds", &AudioManager::StopSounds)
        .method("StopPartSounds", &AudioManager::StopPartSounds)
        .method("BGMVolumeControl", &AudioManager::BGMVolumeControl)
        .method("SoundVolumeControl", &AudioManager::SoundVolumeControl)
        .method("VolumeControl", &AudioManager::VolumeControl)
        .method("BGMControl", &AudioManager::BGMControl)
        .method("SoundControl", &AudioManager::SoundControl);
}

void AudioManager::awake() {
    // The first audio player stays for the whole run; the copy each later scene brings goes.
    if (!keepFirstWithTag(*this, "Audio")) return;
    if (BGMClips.empty()) {
        // The tracks of the dish list; the music source starts on its front-end theme.
        const DishList& dishes = dishList(world());
        for (const std::string& track : dishes.musicTracks()) BGMClips.push_back(world().assets().clip(track));
        // The theme sits right behind the dishes' tracks, so homeTrack() is the last index of the
        // list just filled. A clip already set on the source is kept.
        if (bgmSrc && !bgmSrc->clip) bgmSrc->clip = BGMClips.at(dishes.homeTrack());
    }
    BGMvolume = storedMusicVolume();
    soundVolume = storedSoundVolume();
    // Must follow the two reads above, since it copies the fields onto the sources; changing the
    // fields alone alters nothing audible.
    VolumeControl();
}

float AudioManager::storedMusicVolume() { return engine::PlayerPrefs::GetFloat("BGMVolume", 1.0f); }
float AudioManager::storedSoundVolume() { return engine::PlayerPrefs::GetFloat("SoundVolume", 1.0f); }

void AudioManager::start() {
    // These assignments replace whatever values the scene data gave the two switches. The sources'
    // mute flags are not written here, only in BGMControl and SoundControl.
    isBGMPlaying = true;
    isSoundPlaying = true;
}

void AudioManager::update() {
    if (!bgmSrc || !LoopSnd) return;
    // A loop that is muted or at zero volume does not count, so the music is not turned down for a
    // sound nobody hears.
    const float target = LoopSnd->isPlaying() && !LoopSnd->mute && LoopSnd->volume > 0 ? kDuck : 1.0f;
    // Exact comparison of floats works here because the clamping below ends on target itself, not
    // merely near it.
    if (duck_ == target) return;
    // The full way from 1 to 0.7 takes kDuckSeconds: 0.3 / 0.3 gives a rate of 1 per second, so a
    // frame of 0.02 s moves the gain by 0.02. Unscaled time keeps the fade independent of the
    // game's time scale.
    const float step = (1 - kDuck) / kDuckSeconds * world().time().unscaledDeltaTime;
    duck_ = duck_ < target ? std::min(target, duck_ + step) : std::max(target, duck_ - step);
    BGMVolumeControl();
}

engine::ClipPtr AudioManager::clipAt(const Clips& list, std::string_view listName, int n) const {
    // The entry itself may be null, which is returned without a log line; callers therefore test
    // the result, not the index.
    if (n >= 0 && n < static_cast<int>(list.size())) return list[n];
    engine::log::warning(describe() + ": no clip " + std::to_string(n) + " in " + std::string(listName) + " (" +
                         std::to_string(list.size()) + " clips); nothing plays");
    return nullptr;
}

std::vector<AudioManager::Source> AudioManager::effectSources() const {
    return {btnClickSrc,  settingClickSrc, dropSrc,     revealSrc,   levelFinishSrc,
            particleSrc1, particleSrc2,    specialSrc1, specialSrc2, LoopSnd};
}

void AudioManager::ChangeBGM(int n) {
    auto clip = clipAt(BGMClips, "BGMClips", n);
    if (!clip) return;
    // Has to run before the source gets its new clip, because keepOnly reads the old one from
    // bgmSrc to learn which track was left.
    keepOnly(clip);
    bgmSrc->clip = clip;
    bgmSrc->loop = true;
    bgmSrc->Play();
}

void AudioManager::keepOnly(const engine::ClipPtr& playing) {
    // Going from track 5 to track 0 makes 5 the next track; going back to 5 makes it 0. Restarting
    // the current track leaves nextTrack_ as it was.
    if (bgmSrc->clip && bgmSrc->clip != playing) nextTrack_ = bgmSrc->clip;
    const auto& audio = world().system<engine::AudioSystem>();
    audio.prefetch(playing);
    audio.prefetch(nextTrack_);
    for (const auto& track : BGMClips)
        if (track && track != playing && track != nextTrack_) track->drop();
}

void AudioManager::PlayBGM() { bgmSrc->Play(); }
void AudioManager::PauseBGM() { bgmSrc->Pause(); }

void AudioManager::PlayBtnClickSnd(int n) {
    if (auto clip = clipAt(clips, "clips", n)) btnClickSrc->PlayOneShot(clip);
}

void AudioManager::PlayAtOnce(int n) {
    // Tested before the index is looked up, so a bad index goes unlogged while the source is busy.
    if (specialSrc1->isPlaying()) return;
    if (auto clip = clipAt(clips, "clips", n)) specialSrc1->PlayOneShot(clip);
}

void AudioManager::PlayAtOnce1(int n) {
    if (auto clip = clipAt(clips, "clips", n)) specialSrc2->PlayOneShot(clip);
}

void AudioManager::PlayParticle1Snd(int n) {
    auto clip = clipAt(particleClips, "particleClips", n);
    if (!clip) return;
    particleSrc1->clip = clip;
    particleSrc1->Play();
}

void AudioManager::PlayParticle2Snd(int n) {
    auto clip = clipAt(particleClips, "particleClips", n);
    if (!clip) return;
    particleSrc2->clip = clip;
    particleSrc2->Play();
}

void AudioManager::PlayLoopSnd(int n) {
    auto clip = clipAt(clips, "clips", n);
    if (!clip) return;
    LoopSnd->clip = clip;
    LoopSnd->Play();
    LoopSnd->loop = true;
}

void AudioManager::StopLoopSnd() { LoopSnd->Stop(); }

void AudioManager::StopSounds() {
    btnClickSrc->Stop();
    particleSrc1->Stop();
    particleSrc2->Stop();
    specialSrc1->Stop();
    specialSrc2->Stop();
}

void AudioManager::StopPartSounds() { particleSrc2->Stop(); }

void AudioManager::BGMVolumeControl() { bgmSrc->volume = BGMvolume * duck_; }

void AudioManager::SoundVolumeControl() {
    // The list holds copies of the references, yet writing through them reaches the shared sources
    // themselves.
    for (auto& s : effectSources()) s->volume = soundVolume;
}

void AudioManager::VolumeControl() {
    BGMVolumeControl();
    SoundVolumeControl();
}

bool AudioManager::BGMControl(int n) {
    // With n == 0 the switch stays and is only applied again and returned, which lets a caller
    // query it. From on, n == 1 turns it off, mutes the source and returns false.
    if (n != 0) isBGMPlaying = !isBGMPlaying;
    bgmSrc->mute = !isBGMPlaying;
    return isBGMPlaying;
}

bool AudioManager::SoundControl(int n) {
    if (n != 0) isSoundPlaying = !isSoundPlaying;
    for (auto& s : effectSources()) s->mute = !isSoundPlaying;
    return isSoundPlaying;
}
