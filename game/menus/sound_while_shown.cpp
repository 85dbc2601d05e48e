/*
 * Starts a clip when its object is enabled and, for a loop, remembers what the shared loop source
 * is then playing, so that disabling the object can stop that clip and leave a different one
 * running.
 */
#include "game/menus/sound_while_shown.h"

#include "engine/core/field_codecs.h"
#include "game/menus/settings_manager.h"

COOKLING_DEFINE_COMPONENT(SoundWhileShown)

void SoundWhileShown::reflect(engine::Reflector<SoundWhileShown>& r) {
    r.field("clip", &SoundWhileShown::clip).field("loop", &SoundWhileShown::loop);
}

void SoundWhileShown::onEnabled() {
    SettingsManager* settings = SettingsManager::Instance.get();
    if (!settings) return;
    if (!loop) {
        settings->PlayAtOnce1(clip);
        return;
    }
    settings->PlayLoopSnd(clip);
    AudioManager* audio = SettingsManager::instanceAudio();
    engine::AudioSource* source = audio ? audio->LoopSnd.get() : nullptr;
    // Read back from the source instead of being worked out from the index, so when no loop is
    // running nothing is remembered and onDisabled stops nothing.
    looping_ = source && source->isPlaying() ? source->clip : nullptr;
}

void SoundWhileShown::onDisabled() {
    engine::ClipPtr mine = std::move(looping_);
    AudioManager* audio = SettingsManager::instanceAudio();
    engine::AudioSource* source = audio ? audio->LoopSnd.get() : nullptr;
    if (mine && source && source->clip == mine && source->isPlaying()) source->Stop();
}
