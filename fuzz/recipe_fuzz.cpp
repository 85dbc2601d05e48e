// Sound recipes and music scores: any text renders or fails with a message naming it. The first
// byte chooses which reader gets the rest.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/media/effect.h"
#include "engine/media/score.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (data[0] & 1)
            engine::media::renderScore(text, "fuzz.score");
        else
            engine::media::synthesizeEffect(text, "fuzz.sfx");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
