#include "engine/backend/sdl/sdl_audio.h"

#include <string>

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/log.h"

namespace engine::sdl {

SdlAudio::SdlAudio(int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silently");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = Uint16(bufferFrames);
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    mixer_ = std::make_unique<Mixer>(want.freq, want.channels);
    // No changes allowed: SDL converts to whatever the hardware wants, behind the callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silently");
        mixer_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
#ifdef __EMSCRIPTEN__
    // A browser lets a page make sound only after a gesture. SDL resumes on a mouse press, but a
    // tablet's tap reaches the page as touch events whose mouse copies SDL suppresses, and
    // Chrome counts a touch as a gesture only at its end: resume on those too.
    EM_ASM({
        const resume = function() {
            const audio = Module.SDL2 && Module.SDL2.audioContext;
            if (audio && audio.state != "running") audio.resume();
        };
        for (const kind of["touchend", "pointerup", "mouseup", "keydown"])
            document.addEventListener(kind, resume, {capture : true, passive : true});
    });
#endif
}

bool SdlAudio::heard() const {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
        const audio = Module.SDL2 && Module.SDL2.audioContext;
        return audio && audio.state == "running" ? 1 : 0;
    });
#else
    return true;
#endif
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    // Closed while mixer_ still exists, as members are destroyed only after this body.
    SDL_CloseAudioDevice(device_);  // waits for a callback under way
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // At two channels a frame is 4 bytes, so 2048 bytes ask for 512 frames.
    const auto frames = std::size_t(bytes) / (sizeof(int16_t) * std::size_t(audio->mixer_->channels()));
    audio->mixer_->mix(reinterpret_cast<int16_t*>(stream), frames);
}

void SdlAudio::mirror(const std::vector<Voice>& voices) {
    if (!mixer_) return;
    if (heard()) {
        mixer_->mirror(voices);
        return;
    }
    // Until the page may make sound its device is held, and the mixer would keep every effect
    // for the first tap to play at once. Only what loops (the music) waits, to start at the tap.
    std::vector<Voice> looping;
    for (const Voice& v : voices)
        if (v.loop) looping.push_back(v);
    mixer_->mirror(looping);
}

void SdlAudio::setAway(bool away) {
    if (device_) SDL_PauseAudioDevice(device_, away ? 1 : 0);
}

bool SdlAudio::running() const { return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING; }

}  // namespace engine::sdl
