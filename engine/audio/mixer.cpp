/*
 * Turns the engine's voice lists into 16-bit frames for the device. mirror matches each list to
 * voices_ by id: new voices are added, known ones updated, and missing ones kept for a fade if
 * they were sounding. mix sums the voices as floats through add, moves them on through advance,
 * then rounds and limits the sum. Both work on voices_ under the mutex.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int rate, int channels)
    : rate_(rate),
      channels_(std::max(1, channels)),
      fadeStep_(float(1 / (kStopFade * std::max(1, rate)))),
      limiter_(rate) {}

void Mixer::mirror(const std::vector<Voice>& voices) {
    // Asked for outside the lock: a first request starts the clip's render.
    std::vector<std::shared_ptr<const AudioClip::Samples>> made(voices.size());
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (voices[i].clip && voices[i].clip->frames > 0) made[i] = voices[i].clip->request();

    std::vector<Playing> old;  // the voices gone let go of their clips here, not on the device's thread
    // Taken after `old` is declared: locals are destroyed in reverse order, so the mutex is free
    // again before the dropped voices go.
    std::lock_guard lock(mutex_);
    std::vector<Playing> next;
    next.reserve(voices.size());
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const Voice& v = voices[i];
        if (!v.clip || v.clip->frames == 0 || v.clip->rate <= 0) continue;
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Playing& p) { return p.id == v.id; });
        if (it == voices_.end()) {
            // A 22050 Hz clip on a 44100 Hz device steps 0.5 clip frames a device frame. At step 1
            // the start is rounded to a whole frame, so no interpolation blurs the samples.
            const double step = double(v.clip->rate) / rate_;
            const double at = v.position * v.clip->rate;
            next.push_back({v.id, v.clip, made[i], step == 1 ? std::round(at) : at, step, v.volume, v.volume, v.loop,
                            v.paused, false});
            continue;
        }
        // The voice keeps the mixer's own position; resetting it to the engine's every frame could
        // make the sound jump.
        Playing& p = next.emplace_back(std::move(*it));
        // Marks the entry as moved out, so the fade pass below does not take it for a voice that
        // is gone.
        it->id = 0;
        p.stopped = false;  // listed again before its fade ran out
        p.fade = 1;
        p.volume = v.volume;
        p.loop = v.loop;
        p.paused = v.paused;
        if (!p.samples) p.samples = std::move(made[i]);
    }
    // The voices the engine stopped while they sounded fade out.
    for (Playing& p : voices_)
        if (p.id != 0 && p.samples && !p.paused && !p.ended && (p.gain > 0 || p.volume > 0)) {
            // A voice already fading passes here again on each mirror, its fade kept, until mix
            // marks it ended.
            p.stopped = true;
            next.push_back(std::move(p));
            p.id = 0;
        }
    old = std::exchange(voices_, std::move(next));
}

bool Mixer::advance(Playing& p, double frames) {
    const auto length = double(p.clip->frames);
    p.position += frames * p.step;
    if (p.position < length) return true;
    if (!p.loop) return false;
    p.position = std::fmod(p.position, length);
    return true;
}

void Mixer::add(const Playing& p, std::size_t frames) {
    const AudioClip::Samples& s = *p.samples;
    const std::size_t from = std::size_t(p.clip->channels), length = p.clip->frames;
    const auto to = std::size_t(channels_);
    // A local copy: mix moves the voice itself on afterwards, whether or not it was added.
    double position = p.position;
    for (std::size_t f = 0; f < frames; ++f, position += p.step) {
        if (position >= double(length)) {
            if (!p.loop) break;
            position = std::fmod(position, double(length));
        }
        const auto i0 = std::size_t(position);
        // Position 10.25 blends frames 10 and 11 with frac 0.25. After the last frame a loop
        // blends into frame 0, and a one-shot repeats its last frame rather than read past the
        // end.
        const std::size_t i1 = i0 + 1 < length ? i0 + 1 : p.loop ? 0 : i0;
        const auto frac = float(position - double(i0));
        float gain = p.gain + (p.volume - p.gain) * float(f) / float(frames);
        // At 44100 Hz the fade lasts about 662 frames and can run out inside a buffer; the max
        // keeps the gain from going negative.
        if (p.stopped) gain *= std::max(0.0f, p.fade - fadeStep_ * float(f));
        for (std::size_t c = 0; c < to; ++c) {
            // A mono clip sounds on every side; a clip with more sides than the device keeps its first ones.
            const float a = s[i0 * from + c % from], b = s[i1 * from + c % from];
            sum_[f * to + c] += (a + (b - a) * frac) * gain;
        }
    }
}

void Mixer::mix(int16_t* out, std::size_t frames) {
    const std::size_t n = frames * std::size_t(channels_);
    std::lock_guard lock(mutex_);
    sum_.assign(n, 0.0f);
    for (Playing& p : voices_) {
        if (p.paused || p.ended) continue;
        // A voice still waiting for its samples moves on with the engine's clock all the same.
        if (p.samples && (p.gain > 0 || p.volume > 0)) add(p, frames);
        p.gain = p.volume;
        // An ended voice stays in the list, silent: while the engine still lists its id, mirror
        // must find it here or it would start the voice again.
        p.ended = !advance(p, double(frames));
        if (p.stopped) {
            p.fade = std::max(0.0f, p.fade - fadeStep_ * float(frames));
            p.ended = p.ended || p.fade == 0;
        }
    }
    const auto headroom = float(Limiter::kMixHeadroom);
    for (std::size_t i = 0; i < n; ++i) out[i] = int16_t(std::clamp(std::lround(sum_[i] * headroom), -32768L, 32767L));
    limiter_.process(out, n, channels_);
}

std::optional<Mixer::VoiceState> Mixer::voice(uint64_t id) const {
    std::lock_guard lock(mutex_);
    // A voice that is only fading out counts as gone, as the engine has already stopped it.
    for (const Playing& p : voices_)
        if (p.id == id && !p.stopped)
            return VoiceState{!p.samples, p.samples && !p.paused && !p.ended, p.volume, p.position / p.clip->rate};
    return std::nullopt;
}

}  // namespace engine
