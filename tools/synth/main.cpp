// cookling-synth IN OUT.wav: renders a .sfx effect recipe or .score (or copies a .wav) to a 16-bit
// WAV file, and prints its length and peak level so clipping shows at a glance.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/media/clip.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cookling-synth IN.sfx|IN.score|IN.wav OUT.wav\n");
        return 2;
    }
    try {
        engine::media::Pcm pcm = engine::media::loadClip(argv[1]);
        engine::media::writeWav(argv[2], pcm);
        int peak = 0;
        for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
        std::printf("%s: %.3f s, %d Hz, %d channel%s, peak %.3f\n", argv[2], pcm.seconds(), pcm.rate, pcm.channels,
                    pcm.channels == 1 ? "" : "s", peak / 32768.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cookling-synth: %s\n", e.what());
        return 1;
    }
}
