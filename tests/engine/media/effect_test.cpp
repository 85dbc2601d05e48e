/*
 * Renders short effect recipes from text and measures the samples that come back: length,
 * loudness, pitch, silence at the ends, the loop join and the number of hits. Pitch and hits are
 * counted by small helpers that read the samples as one channel, which is what effects render to.
 * A table of faulty recipes then pins the file name, line number and wording of the errors. The
 * last test covers how unprintable bytes are escaped in such messages.
 */
#include "engine/media/effect.h"
#include "engine/media/printable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/media/loudness.h"
#include "tests/engine/media/sound_checks.h"

namespace {

using engine::media::Pcm;
using engine::media::synthesizeEffect;
using media_test::largestStep;
using media_test::loopStep;
using media_test::peak;

// Counts sign changes between neighbouring samples, with zero counted as positive. A sine crosses
// twice a cycle, so half the count over one second is its frequency in Hz. Neighbours must belong
// to the same channel, so this works on mono sound only.
int zeroCrossings(const Pcm& pcm) {
    int n = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i) n += (pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0);
    return n;
}

TEST(Effect, LoopLengthIsExactAndAOneShotEndsWhereItFallsSilent) {
    struct Case {
        const char* recipe;
        double seconds;
    };
    // A layer without a length of its own fills the sound. In the last case the only layer stops
    // at 0.1 s, so the 0.5 s sound is cut there.
    for (Case c : {Case{"length 0.25\nloop\nlayer noise\n", 0.25}, Case{"length 0.25\nlayer sine\nfreq 440\n", 0.25},
                   Case{"length 0.5\nlayer sine\nfreq 440\nlength 0.1\n", 0.1}}) {
        Pcm pcm = synthesizeEffect(c.recipe, "t.sfx");
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_NEAR(pcm.seconds(), c.seconds, 0.002) << c.recipe;
    }
}

TEST(Effect, LevelSetsTheLoudnessOnASmallSpeakerWithinThePeakCeiling) {
    using engine::media::Curve;
    using engine::media::loudness;
    using engine::media::playedLoudness;
    struct Case {
        const char* recipe;
        double lufs;  // as played, on both sides
    };
    // Without a level setting the target is -15 LUFS, and level shifts it: -15 - 6 = -21 and -15 +
    // 4 = -11. The first case has volume 0.1 and still reaches the target, so a layer's volume
    // does not decide the final loudness.
    for (Case c : {Case{"length 1\nlayer sine\nfreq 1000\nvolume 0.1\n", -15},
                   Case{"length 1\nlevel -6\nlayer sine\nfreq 1000\n", -21},
                   Case{"length 0.2\nlevel 4\nlayer triangle\nfreq 800\n", -11}}) {
        Pcm pcm = synthesizeEffect(c.recipe, "t.sfx");
        EXPECT_NEAR(playedLoudness(pcm, Curve::SmallSpeaker), c.lufs, 0.2) << c.recipe;
        // Played on both sides, a mono effect is 3 dB louder than its one channel measures.
        EXPECT_NEAR(playedLoudness(pcm, Curve::SmallSpeaker) - loudness(pcm, Curve::SmallSpeaker), 3.01, 0.01);
    }
    // A low hum would need more than the peaks allow: it stops at the ceiling, quieter than asked.
    Pcm hum = synthesizeEffect("length 1\nlayer sine\nfreq 80\n", "t.sfx");
    // The ceiling is 0.65 of full scale. Reaching it while staying under -22, far from the default
    // -15, shows that the peak limit wins over the loudness target.
    EXPECT_NEAR(peak(hum), 0.65, 0.01);
    EXPECT_LT(playedLoudness(hum, Curve::SmallSpeaker), -22);
}

TEST(Effect, FrequencyAcceptsHertzAndNoteNames) {
    struct Case {
        const char* freq;
        double hz;
    };
    for (Case c : {Case{"441", 441}, Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.63}, Case{"F#3", 185.0}}) {
        Pcm pcm = synthesizeEffect(std::string("length 1\nlayer sine\nfreq ") + c.freq + "\n", "t.sfx");
        // The sound lasts one second, so crossings / 2 reads directly as Hz: A4 gives about 880
        // crossings, hence 440. The 1.5 Hz margin leaves room for cycles lost at the ends.
        EXPECT_NEAR(zeroCrossings(pcm) / 2.0, c.hz, 1.5) << c.freq;
    }
}

TEST(Effect, SweepRaisesPitchOverTheLayer) {
    Pcm pcm = synthesizeEffect("length 1\nlayer sine\nfreq 200 -> 2000\n", "t.sfx");
    Pcm first = pcm, last = pcm;
    // Keeps the first quarter here and the last quarter below. Both cover nearly the same time, so
    // their crossing counts compare as average pitches.
    first.samples.resize(pcm.samples.size() / 4);
    last.samples.erase(last.samples.begin(), last.samples.begin() + long(pcm.samples.size() * 3 / 4));
    EXPECT_GT(zeroCrossings(last), 4 * zeroCrossings(first));
}

TEST(Effect, OneShotStartsAndEndsSilentAndRendersTheSameEveryTime) {
    const char* recipe = "length 0.3\nlayer square\nfreq 300\nlayer noise\nlowpass 2000\nvolume 0.3\n";
    Pcm a = synthesizeEffect(recipe, "t.sfx"), b = synthesizeEffect(recipe, "t.sfx");
    // The recipe has a noise layer, so identical samples require the noise to repeat from one call
    // to the next.
    EXPECT_EQ(a.samples, b.samples);
    // Rules out an all-silent result, which would pass the two end checks below. Those allow 300
    // of 32768, about 1% of full scale.
    EXPECT_GT(peak(a), 0.1);
    EXPECT_LT(std::abs(a.samples.front()), 300);
    EXPECT_LT(std::abs(a.samples.back()), 300);
}

TEST(Effect, LoopJoinsItsEndToItsStart) {
    // 443 Hz does not fit a whole number of cycles into 0.3 s: cut plainly, the join would jump.
    Pcm held = synthesizeEffect("length 0.3\nloop\nlayer sine\nfreq 443\nvolume 0.8\n", "t.sfx");
    // 443 * 0.3 = 132.9 cycles. The step from the last sample to the first may be at most half as
    // large again as the largest step within the sound.
    EXPECT_LE(loopStep(held, 0), largestStep(held, 0) * 3 / 2);

    // A short event near the end rings on into the start of the next round.
    Pcm wrapped = synthesizeEffect("length 0.5\nloop\nlayer sine\nfreq 300\nstart 0.4\nlength 0.2\n", "t.sfx");
    // The event runs from 0.4 to 0.6 s in a 0.5 s loop, so its last 0.1 s must land at the start.
    // peak is a fraction of full scale, and * 32768 brings it to sample units.
    EXPECT_GT(media_test::largestLevel(wrapped, 0, 2205), peak(wrapped) * 32768 / 2);  // in the first 0.05 s
    EXPECT_LE(loopStep(wrapped, 0), largestStep(wrapped, 0));
}

// The number of separate bursts: 2 ms windows over a quarter of the peak, after quiet ones.
int bursts(const Pcm& pcm) {
    int n = 0;
    bool loud = false;
    // 88 samples are 2 ms at 44100. Windows much shorter than a cycle of the tone would read its
    // zero crossings as gaps; at 1000 Hz, one window holds about two cycles.
    for (std::size_t at = 0; at < pcm.frames(); at += 88) {
        int level = 0;
        for (std::size_t i = at; i < std::min(at + 88, pcm.frames()); ++i)
            level = std::max(level, std::abs(int(pcm.samples[i])));
        bool now = level > peak(pcm) * 32768 / 4;
        // Counts only the change from quiet to loud, so a burst over several windows counts once.
        // A burst at the very first sample counts too, since loud starts out false.
        n += now && !loud;
        loud = now;
    }
    return n;
}

TEST(Effect, RepeatsPlayEveryHitInsideTheSound) {
    // Hits at 0, 0.1, 0.2, 0.3 and 0.4 s, each moved up to 0.02 s: five whole hits, none cut off.
    Pcm repeated = synthesizeEffect("length 0.5\nlayer sine\nfreq 1000\nlength 0.05\nrepeat 0.1 0.02\n", "t.sfx");
    // The last hit ends by 0.4 + 0.02 + 0.05 = 0.47 s, inside the sound. Even if two neighbours
    // move 0.02 s towards each other, 0.01 s of quiet remains between them, enough windows for
    // bursts to tell them apart.
    EXPECT_EQ(bursts(repeated), 5);
    EXPECT_LT(std::abs(repeated.samples.back()), 100);
}

struct BadRecipe {
    const char* text;
    // Counted from 1, with comments and blank lines included.
    int line;
    // A fragment of the message, found anywhere after the file and line.
    const char* problem;
};
// Test names show the case, not its bytes.
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << "line " << c.line << ": " << c.problem; }

class EffectErrorTest : public testing::TestWithParam<BadRecipe> {};

TEST_P(EffectErrorTest, NamesFileLineAndProblem) {
    const BadRecipe& c = GetParam();
    try {
        synthesizeEffect(c.text, "drop.sfx");
        FAIL() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_EQ(what.rfind("drop.sfx:" + std::to_string(c.line) + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
}

// A fault in one setting is reported at that setting's line. A fault that shows only once the
// layer is complete, such as a missing freq or an envelope of 0.03 + 0.03 s in a 0.05 s layer, is
// reported at the line that opens the layer.
INSTANTIATE_TEST_SUITE_P(
    Recipes, EffectErrorTest,
    testing::Values(
        BadRecipe{"length fast\n", 1, "expected the sound's length in seconds from 0.001 to 30, got 'fast'"},
        BadRecipe{"length nan\n", 1, "got 'nan'"}, BadRecipe{"# comment\n\nlength 0\n", 3, "from 0.001 to 30, got '0'"},
        BadRecipe{"", 1, "expected at least one layer"},
        BadRecipe{"layer sine\n", 1, "expected the sound's length before the first layer"},
        BadRecipe{"length 0.1\nspeed 3\n", 2, "unknown setting 'speed'"},
        BadRecipe{"length 0.1\nlevel 9\n", 2, "expected the sound's level in LU from -20 to 6, got '9'"},
        BadRecipe{"length 0.1\nlayer saw\n", 2, "expected a waveform (sine, square, triangle or noise), got 'saw'"},
        BadRecipe{"length 0.1\nlayer sine\n", 2, "expected a freq setting"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 30000\n", 3, "expected a frequency (Hz from 1 to 20000"},
        BadRecipe{"length 0.1\nlayer sine\nfreq H4\n", 3, "or a note like A4), got 'H4'"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440 ->\n", 3, "expected the end of the sweep"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440 loud\n", 3, "unexpected 'loud' at the end of the line"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440\nwobble 3\n", 4, "unknown layer setting 'wobble'"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440\nenvelope 0.01 0.02\n", 4, "expected the sustain level"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440\nenvelope 0 0 1.5 0\n", 4, "sustain level from 0 to 1"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440\nloop\n", 4, "'loop' belongs before the first layer"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440\nlength 0.2\n", 2, "runs past the end of the sound"},
        BadRecipe{"length 0.1\nlayer sine\nfreq 440\nstart 0.1\n", 2, "starts after the end of the sound"},
        BadRecipe{"length 0.05\nlayer sine\nfreq 440\nenvelope 0.03 0 1 0.03\n", 2, "longer than the layer"},
        BadRecipe{"length 0.1\nlayer noise\nrepeat 0.02\n", 2, "expected a length setting for this repeating layer"},
        BadRecipe{"length 0.1\nlayer noise\nlength 0.01\nrepeat 0.02 0.5\n", 4,
                  "repeat jitter in seconds from 0 to 0.01"},
        BadRecipe{"length 0.5\nloop\nlayer noise\nstart 0.1\n", 3, "expected start 0 for a layer that holds"}));

}  // namespace

// Bytes read from a damaged file are shown escaped, and the message keeps its closing quote.
TEST(Printable, EscapesWhatWouldNotPrintAndCutsHugeText) {
    using engine::media::printable;
    // The first input needs its explicit length of 4, because building a string from a plain
    // literal would stop at the NUL. A tab turns into a space, while a newline is escaped.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\xff\xfe\0x", 4), "\\xff\\xfe\\x00x"},
        {"caf\xc3\xa9 ok", "caf\xc3\xa9 ok"},  // valid UTF-8 stays
        {"\xc3", "\\xc3"},                     // a sequence cut short does not
        {"a\tb\nc", "a b\\x0ac"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(printable(in), out);
    EXPECT_EQ(printable(std::string(1000, 'a'), 10), "aaaaaaaaaa...");
    try {
        // The explicit length carries the NUL and what follows it into the recipe.
        engine::media::synthesizeEffect(std::string("length \xff\xfe\0\n", 12), "junk.sfx");
        FAIL() << "a garbage recipe was accepted";
    } catch (const std::exception& e) {
        // Compares the whole message: a raw NUL in it would end the text from what() early and
        // lose the closing quote.
        EXPECT_EQ(std::string(e.what()),
                  "junk.sfx:1: expected the sound's length in seconds from 0.001 to 30, got '\\xff\\xfe\\x00'");
    }
}
