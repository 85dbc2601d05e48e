#include "engine/backend/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/limiter.h"
#include "engine/core/log.h"

namespace engine::sdl {

namespace {

constexpr int kMaxChannels = 256;

// Channels play at the limiter's headroom so their sum does not clamp before it is limited.
int mixerVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * Limiter::kMixHeadroom * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(int bufferFrames) {
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        open_ = true;
    }
    if (!open_) {
        log::warning("audio: no sound device (" + why + "); the game runs silently");
        return;
    }
    Mix_QuerySpec(&rate_, &format_, &channels_);
    limiter_ = Limiter(rate_);
    Mix_SetPostMix(&SdlAudio::limitMix, this);
    busy_.assign(size_t(Mix_AllocateChannels(32)), false);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::limitMix(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->limiter_.process(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t), audio->channels_);
}

Mix_Chunk* SdlAudio::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    if (clip->rate <= 0 || clip->channels < 1 || clip->channels > 8) return nullptr;
    // Not made yet: asked for now, and the voice starts once they are.
    auto samples = clip->request();
    if (!samples || samples->empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels), clip->rate, format_, Uint8(channels_), rate_) < 0)
        return nullptr;
    Chunk c{clip, samples, {}, nullptr};
    size_t bytes = samples->size() * sizeof(int16_t);
    if (!cvt.needed) {
        // Already in the device's form: the chunk plays the clip's own samples (the mixer only
        // reads them, and the clip is kept alive with the chunk), so nothing is held twice.
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples->data())), Uint32(bytes));
    } else {
        c.pcm.resize(bytes * size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(c.pcm.data(), samples->data(), bytes);
        cvt.buf = c.pcm.data();
        cvt.len = int(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        c.pcm.resize(size_t(cvt.len_cvt));
        // The chunk borrows the buffer; freeing the chunk leaves the buffer to us.
        c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
    }
    if (!c.chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

int SdlAudio::freeChannel() {
    auto it = std::find(busy_.begin(), busy_.end(), false);
    if (it != busy_.end()) return int(it - busy_.begin());
    if (busy_.size() >= size_t(kMaxChannels)) return -1;
    size_t n = busy_.size();
    busy_.resize(size_t(Mix_AllocateChannels(int(std::min(n * 2, size_t(kMaxChannels))))), false);
    return busy_.size() > n ? int(n) : -1;
}

void SdlAudio::mirror(const std::vector<Voice>& voices) {
    if (!open_) return;
    std::unordered_set<uint64_t> listed;
    for (const Voice& v : voices) listed.insert(v.id);
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (listed.contains(it->first)) {
            ++it;
            continue;
        }
        Mix_HaltChannel(it->second.channel);
        busy_[size_t(it->second.channel)] = false;
        it = playing_.erase(it);
    }

    for (const Voice& v : voices) {
        int volume = mixerVolume(v.volume);
        if (auto it = playing_.find(v.id); it != playing_.end()) {
            Playing& p = it->second;
            if (p.volume != volume) Mix_Volume(p.channel, p.volume = volume);
            if (p.paused != v.paused) {
                if (v.paused) Mix_Pause(p.channel);
                else Mix_Resume(p.channel);
                p.paused = v.paused;
            }
            continue;
        }
        // A voice that is listed paused from the start begins when it is resumed.
        if (v.paused || !v.clip) continue;
        Mix_Chunk* chunk = chunkFor(v.clip);
        int channel = chunk ? freeChannel() : -1;
        if (channel < 0) continue;
        Mix_Volume(channel, volume);
        Mix_Resume(channel);  // a channel halted while paused would otherwise start paused
        if (Mix_PlayChannel(channel, chunk, v.loop ? -1 : 0) < 0) continue;
        busy_[size_t(channel)] = true;
        playing_[v.id] = {channel, volume, false, v.clip.get()};
    }

    // Converted clips nobody plays and nobody else holds are let go.
    freeChunks(true);
}

void SdlAudio::freeChunks(bool keepHeld) {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool used = (keepHeld && it->second.clip.use_count() > 1) ||
                    std::any_of(playing_.begin(), playing_.end(), [&](auto& p) { return p.second.clip == it->first; });
        if (used) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

void SdlAudio::dropIdleClips() {
    if (open_) freeChunks(false);
}

void SdlAudio::setAway(bool away) {
    if (!open_) return;
    if (away) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    for (const auto& [voice, p] : playing_)
        if (p.paused) Mix_Pause(p.channel);
}

size_t SdlAudio::bytesConverted() const {
    size_t bytes = 0;
    for (const auto& [clip, c] : chunks_) bytes += c.pcm.size();
    return bytes;
}

std::optional<SdlAudio::ChannelState> SdlAudio::channelOf(uint64_t voice) const {
    auto it = playing_.find(voice);
    if (it == playing_.end()) return std::nullopt;
    int ch = it->second.channel;
    int volume = int(std::lround(Mix_Volume(ch, -1) / Limiter::kMixHeadroom));
    return ChannelState{ch, Mix_Playing(ch) != 0 && Mix_Paused(ch) == 0, Mix_Paused(ch) != 0, volume};
}

}  // namespace engine::sdl
