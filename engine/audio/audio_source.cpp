/*
 * Playback is bookkeeping against the world's unscaled clock. Playing, pausing and the per-frame
 * update all go through sync, which adds the time since the last sync to whatever is sounding and
 * ends what has run out. A source joins the system's list through announce, and the system's
 * update then rebuilds the voice list from the state of the live sources and hands it to the
 * output.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/core/field_codecs.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(AudioSource)

void AudioSource::reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::Play)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause)
        .method("Stop", &AudioSource::Stop);
}

double AudioSource::now() const { return world().time().unscaledTime; }

bool AudioSource::canPlay(const ClipPtr& c) {
    // An empty clip (a file that failed to load) would end at once, and a loop over it never would.
    if (!c || c->length() <= 0 || !isActiveAndEnabled()) return false;
    // Synced before the caller changes anything, so the time already passed goes to the old state
    // and a new clip or one-shot starts with none.
    announce();
    sync(now());
    return true;
}

void AudioSource::Play() {
    if (!canPlay(clip)) return;
    playing_ = true;
    paused_ = false;
    position_ = 0;
    playingClip_ = clip;
    // Even a replay of the same clip needs a new id: under the old one the mixer would find its
    // voice and carry on from there.
    mainVoice_ = AudioSystem::newVoiceId();
    for (auto& o : oneShots_) o.paused = false;
}

void AudioSource::Pause() {
    sync(now());
    // The sync may have just ended the clip; then there is nothing to hold and paused_ stays
    // false.
    paused_ = playing_;
    for (auto& o : oneShots_) o.paused = true;
}

void AudioSource::UnPause() {
    // Synced while still paused, which moves syncedAt_ past the pause; otherwise the next sync
    // would add the whole pause to the positions.
    sync(now());
    paused_ = false;
    for (auto& o : oneShots_) o.paused = false;
}

void AudioSource::Stop() {
    stopMain();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale) {
    if (!canPlay(oneShot)) return;
    oneShots_.push_back({AudioSystem::newVoiceId(), oneShot, volumeScale, 0, false});
}

bool AudioSource::isPlaying() const {
    if (playing_ && !paused_) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return !o.paused; });
}

void AudioSource::announce() {
    if (registered_) return;
    registered_ = true;
    world().system<AudioSystem>().add(*this);
}

void AudioSource::awake() { announce(); }

void AudioSource::onEnabled() {
    if (playOnAwake) Play();
}

void AudioSource::onDisabled() { Stop(); }

void AudioSource::stopMain() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    mainVoice_ = 0;
    playingClip_.reset();
}

void AudioSource::sync(double t) {
    double d = std::max(0.0, t - syncedAt_);
    syncedAt_ = t;
    if (playing_ && clip != playingClip_) stopMain();  // the clip was swapped under it
    if (playing_ && !paused_) {
        position_ += d;
        double length = playingClip_->length();
        if (position_ >= length) {
            // A long frame can span several loops, so one subtraction is not enough: 7.5 s into a
            // 2 s clip goes on at 1.5 s.
            if (loop) position_ = std::fmod(position_, length);
            else stopMain();
        }
    }
    for (auto& o : oneShots_)
        if (!o.paused) o.position += d;
    std::erase_if(oneShots_, [](const OneShot& o) { return o.position >= o.clip->length(); });
}

// ---- the system ------------------------------------------------------------------------------

uint64_t AudioSystem::newVoiceId() {
    static uint64_t next = 0;
    // Ids start at 1, leaving 0 to mean no voice.
    return ++next;
}

void AudioSystem::add(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::prefetch(const ClipPtr& clip) const {
    if (output_ && clip) clip->request();
}

namespace {
// A voice's volume within 0..1; one that is no number (a damaged setting) is silence, where a
// clamp would pass it on and the mix of every voice would become noise.
float unitVolume(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

void AudioSystem::update(float) {
    double now = world_.time().unscaledTime;
    // Dead references go first, since the loop below uses each one unchecked.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s.alive(); });
    voices_.clear();
    for (auto& ref : sources_) {
        AudioSource& s = *ref.get();
        s.sync(now);
        float base = s.mute ? 0.0f : unitVolume(s.volume);
        if (s.mainPlaying()) voices_.push_back({s.mainVoice(), s.playingClip(), s.time(), base, s.loop, s.paused()});
        // Clamped again because volumeScale may be above 1: 0.5 x 3 gives 1, not 1.5.
        for (const auto& o : s.oneShots())
            voices_.push_back({o.voice, o.clip, o.position, unitVolume(base * o.volumeScale), false, o.paused});
    }
    // Handed over even when empty: an id missing from the list is how the mixer learns that a
    // voice stopped.
    if (output_) output_->mirror(voices_);
}

}  // namespace engine
