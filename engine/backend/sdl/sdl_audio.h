#pragma once
// Sound through an SDL audio device: the device's thread pulls each buffer from the software
// mixer (engine/audio/mixer.h), which plays the engine's voices from the clips' own samples and
// limits the sum. The device is opened at 44.1 kHz, 16-bit stereo whatever the hardware does
// (SDL converts behind it), so clips are never converted on our side. With no sound device the
// output stays silent; the engine's playback state never depends on it.
#include <cstdint>
#include <memory>

#include "engine/audio/mixer.h"

namespace engine::sdl {

class SdlAudio : public AudioOutput {
public:
    // Opens the default device (SDL_AUDIODRIVER chooses the driver) with a buffer of
    // `bufferFrames` sample frames; logs one warning line and stays silent when there is none.
    explicit SdlAudio(int bufferFrames = 1024);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return device_ != 0; }
    void mirror(const std::vector<Voice>& voices) override;
    // Holds the whole device while the app is away; on return every voice goes on as it was (a
    // voice the engine paused stays paused).
    void setAway(bool away);
    // Whether the device is running (not held, and open).
    bool running() const;
    // Whether what the device plays is heard: in a browser, not before the page's first gesture.
    bool heard() const;
    // The mixer the device pulls from; null without a device.
    const Mixer* mixer() const { return mixer_.get(); }

private:
    static void fill(void* self, uint8_t* stream, int bytes);  // on the device's thread

    uint32_t device_ = 0;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine::sdl
