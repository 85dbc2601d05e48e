#pragma once
// Sound through SDL2_mixer. Each voice the engine lists (an audio source's clip, or one of its
// one-shots) plays on a mixer channel of its own; the channel follows the voice's volume (mute
// included) and pause, and stops when the voice is gone. A voice starts from the beginning of its
// clip. The summed output goes through the limiter (engine/audio/limiter.h), so a pile-up of
// sounds is turned down rather than clipped. With no sound device the output stays silent; the engine's playback state never depends
// on it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/limiter.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio : public AudioOutput {
public:
    // Opens the default device (SDL_AUDIODRIVER chooses the driver) with a buffer of
    // `bufferFrames` sample frames; logs one warning line and stays silent when there is none.
    explicit SdlAudio(int bufferFrames = 1024);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }
    void mirror(const std::vector<Voice>& voices) override;

    // Holds every channel where it is while the app is away; on return each goes on as it was
    // (a voice the engine paused stays paused).
    void setAway(bool away);
    // Lets go of the converted clips no channel is playing; they are converted again when needed.
    void dropIdleClips();

    // The mixer channel of a listed voice, as the device sees it.
    struct ChannelState {
        int channel;
        bool playing;  // still sounding (a finished one-shot is not)
        bool paused;
        int volume;    // 0..128, as the voice asked (the channel plays at the mix headroom)
    };
    std::optional<ChannelState> channelOf(uint64_t voice) const;
    size_t clipsHeld() const { return chunks_.size(); }
    // Bytes of converted copies held: a clip already in the device's format plays from its own
    // samples and adds nothing.
    size_t bytesConverted() const;

private:
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const AudioClip::Samples> samples;  // kept alive while they may play
        std::vector<uint8_t> pcm;               // a copy in the device's format, when it differs
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel;
        int volume;
        bool paused;
        const AudioClip* clip;
    };
    static void limitMix(void* self, uint8_t* stream, int bytes);  // the mixer's post-mix hook
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    int freeChannel();
    // Frees the converted clips no channel plays (and, with keepHeld, none that a clip's owner still holds).
    void freeChunks(bool keepHeld);

    bool open_ = false;
    int rate_ = 0, channels_ = 0;
    uint16_t format_ = 0;
    Limiter limiter_;  // used on the audio thread only
    std::map<const AudioClip*, Chunk> chunks_;
    std::unordered_map<uint64_t, Playing> playing_;
    std::vector<bool> busy_;  // channels we have handed to a voice
};

}  // namespace engine::sdl
