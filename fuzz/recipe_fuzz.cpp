// Sound recipes and music scores: any text renders or fails with a message naming it, and what
// renders is as long as its header says (the game plays clips by that length before rendering
// them). The first byte chooses which reader gets the rest.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/media/effect.h"
#include "engine/media/score.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const bool score = data[0] & 1;
        const auto pcm =
            score ? engine::media::renderScore(text, "fuzz.score") : engine::media::synthesizeEffect(text, "fuzz.sfx");
        const auto info =
            score ? engine::media::scoreInfo(text, "fuzz.score") : engine::media::effectInfo(text, "fuzz.sfx");
        if (info.frames != pcm.frames() || info.channels != pcm.channels) std::abort();
    } catch (const std::runtime_error&) {}
    return 0;
}
