/*
 * Exercises loading a sound from disk, where the file's extension decides whether it is read as
 * WAV, rendered as an effect or rendered as a score. Inputs are written into a TempDir local to
 * each test, then read back through loadClip and, in the later tests, clipInfo. Those two must
 * agree on frames, channels and rate, and must fail with the same message, so a change to how a
 * sound ends has to reach both.
 */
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
    // 0.01 s at 44100 frames a second is 441 frames, and a loop keeps its exact length.
    EXPECT_EQ(loadClip(dir.file("b.Sfx", "length 0.01\nloop\nlayer noise\n")).frames(), 441u);
    EXPECT_EQ(loadClip(dir.file("c.score", "tempo 120\nbars 1\nvoice a soft\n| C4/1 |\n")).channels, 2);
}

// The length from the header alone is the length rendering gives, for the ways a sound ends.
TEST(Clip, InfoFromTheHeaderMatchesTheRenderedClip) {
    TempDir dir;
    // 300 stereo frames at 22050, a rate the effects here never have, so a rate assumed instead of
    // read would show.
    Pcm wav{22050, 2, std::vector<int16_t>(2 * 300, 7)};
    engine::media::writeWav(dir.path("a.wav"), wav);
    const std::string files[] = {
        dir.path("a.wav"), dir.file("loop.sfx", "length 0.3\nloop\nlayer noise\nlayer sine\nfreq 440\nlength 0.1\n"),
        // decays to silence long before the sound's end, over a short second layer
        dir.file("decay.sfx",
                 "length 1\nlayer sine\nfreq 300\nenvelope 0.01 0.2 0 0.05\n"
                 "layer noise\nstart 0.05\nlength 0.1\n"),
        // a release that starts before the decay is done ends with the layer
        dir.file("release.sfx", "length 0.5\nlayer sine\nfreq 300\nlength 0.2\nenvelope 0.01 0.3 0 0.1\n"),
        dir.file("held.sfx", "length 0.4\nlayer square\nfreq 200\nstart 0.1\nenvelope 0.01 0.1 0.5 0.05\n"),
        dir.file("repeat.sfx", "length 1\nlayer noise\nlength 0.05\nrepeat 0.2 0.05\n"),
        dir.file("waltz.score",
                 "tempo 97\nmeter 3/4\nbars 3\nswing 0.6\nvoice a pluck\n| C4/2. | E4/4 E4/2 | r/2. |\n"),
        dir.file("eighths.score", "tempo 131\nmeter 6/8\nbars 1\nvoice a kick\n| x/8 x x x x x |\n"),
        // as long as its form: A B A is 5 bars
        dir.file(
            "form.score",
            "tempo 110\nswing 0.6\nsection A 2\nsection B 1\nform A B A\nvoice a pluck\npart B\n| C4/8 D4 r/2. |\n")};
    for (const std::string& file : files) {
        const engine::media::ClipInfo info = engine::media::clipInfo(file);
        const Pcm pcm = loadClip(file);
        EXPECT_EQ(info.frames, pcm.frames()) << file;
        EXPECT_EQ(info.channels, pcm.channels) << file;
        EXPECT_EQ(info.rate, pcm.rate) << file;
    }
    // The index follows the order of the list above: files[2] is decay.sfx. Its sine reaches
    // sustain level 0 at 0.01 + 0.2 = 0.21 s, after the noise has ended at 0.05 + 0.1 = 0.15 s.
    EXPECT_NEAR(double(engine::media::clipInfo(files[2]).frames) / 44100, 0.21, 1e-3) << "ends with the decay";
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
        for (bool header : {false, true}) {
            try {
                if (header) engine::media::clipInfo(c.path);
                else loadClip(c.path);
                // Unlike FAIL, this does not return, so the remaining cases still run.
                ADD_FAILURE() << "loaded " << c.path;
            } catch (const std::runtime_error& e) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test and the message may go on.
                EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            }
        }
    }
}

}  // namespace
