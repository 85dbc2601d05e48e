#include "engine/media/clip.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/engine/media/sound_checks.h"

namespace {

using engine::media::loadClip;
using engine::media::Pcm;
using media_test::TempDir;

TEST(Clip, ChoosesTheFormatByExtensionInAnyCase) {
    TempDir dir;
    Pcm wav;
    wav.samples = {5, -5};
    engine::media::writeWav(dir.path("a.WAV"), wav);
    EXPECT_EQ(loadClip(dir.path("a.WAV")).samples, wav.samples);
    EXPECT_EQ(loadClip(dir.file("b.Sfx", "length 0.01\nloop\nlayer noise\n")).frames(), 441u);
    EXPECT_EQ(loadClip(dir.file("c.score", "tempo 120\nbars 1\nvoice a soft\n| C4/1 |\n")).channels, 2);
}

TEST(Clip, ErrorsNameTheFile) {
    TempDir dir;
    struct Case {
        std::string path, message;
    };
    const std::string ogg = dir.file("x.ogg", "OggS"), sfx = dir.file("bad.sfx", "length 1\nlayer saw\n");
    for (const Case& c : {Case{ogg, ogg + ": unknown sound format (expected .wav, .sfx or .score)"},
                          Case{dir.path("none.score"), dir.path("none.score") + ": cannot open file"},
                          Case{sfx, sfx + ":2: expected a waveform"}}) {
        try {
            loadClip(c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
