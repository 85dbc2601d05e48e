/*
 * Renders small scores from text and checks the stereo sound: its exact length, the loop join,
 * loudness, swing and the tone of each instrument. Much of the notation is tested by equivalence,
 * where two writings of the same music must give identical samples, so rendering has to be
 * deterministic, noise included. Sections, forms and variants are compared in this way with the
 * same piece written out bar by bar. A table of faulty scores pins the file name, line and wording
 * of the errors.
 */
#include "engine/media/score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/loudness.h"
#include "tests/engine/media/sound_checks.h"

namespace {

using engine::media::Pcm;
using engine::media::renderScore;
using media_test::largestStep;
using media_test::loopStep;
using media_test::peak;
using media_test::sampleAt;

TEST(Score, LengthIsExactlyTheBars) {
    struct Case {
        const char* header;
        const char* notes;
        std::size_t frames;
    };
    // Tempo counts quarter notes whatever the meter. A 6/8 bar is three quarters, so 3 bars at
    // tempo 100 are 9 * 0.6 = 5.4 s, or 238140 frames. The last case does not come out even: 4 *
    // 60 / 132 s is 80181.8 frames, rounded to 80182. Swing must not change the length.
    for (Case c : {
             Case{"tempo 120\nbars 2\n", "| C4/1 | r/1 |", 176400},                       // 4 s
             Case{"tempo 150\nmeter 3/4\nbars 4\n", "| C4/2. | *4", 211680},              // 4.8 s
             Case{"tempo 100\nmeter 6/8\nbars 3\n", "| C4/4. D4/4. | *3", 238140},        // 5.4 s
             Case{"tempo 132\nbars 1\nswing 0.6\n", "C4/8 D4 E4 F4 G4 A4 B4 C5", 80182},  // 1.8181... s
         }) {
        // Notes that fall short of the bars or run past them are an error, so each case fills its
        // bars exactly.
        Pcm pcm = renderScore(std::string(c.header) + "voice a soft\n" + c.notes + "\n", "t.score");
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_EQ(pcm.channels, 2);
        EXPECT_EQ(pcm.frames(), c.frames) << c.header;
    }
}

TEST(Score, RingingNotesWrapIntoTheStartSoTheLoopJoins) {
    // The last note's release (and the pad's long one) ring past the end; the piece starts with a rest.
    Pcm pcm = renderScore(
        "tempo 120\nbars 1\n"
        "voice a soft\n| r/2 r/4 C3/4 |\n"
        "voice b pad pan 0.5\n| r/2 E4/2 |\n",
        "t.score");
    for (int channel : {0, 1}) {
        // Both voices begin with a rest, so anything heard in the first 441 frames (10 ms) was
        // carried over from the end.
        EXPECT_GT(media_test::largestLevel(pcm, channel, 441), 1000) << "nothing wrapped into the start";
        // The jump from the last frame back to the first must not exceed the largest step inside
        // the piece, or the loop would click.
        EXPECT_LE(loopStep(pcm, channel), largestStep(pcm, channel)) << channel;
    }
}

TEST(Score, EchoWrapsAroundToo) {
    // The only note fills the last beat, from 1.5 to 2 s, so the sound at the start can come only
    // from beyond the end.
    Pcm pcm = renderScore("tempo 120\nbars 1\necho 0.75 0.5\nvoice a marimba echo 0.8\n| r/2 r/4 C5/4 |\n", "t.score");
    EXPECT_GT(media_test::largestLevel(pcm, 0, 441), 500);
    EXPECT_LE(loopStep(pcm, 0), largestStep(pcm, 0));
}

TEST(Score, WritingsThatMeanTheSameRenderTheSame) {
    struct Pair {
        const char* a;
        const char* b;
    };
    // Two bars of 4/4, which both writings of each pair have to fill.
    const std::string head = "tempo 120\nbars 2\nvoice a pluck\n";
    // In the triplet pair, 't' makes a value two thirds as long: C4/2t lasts 4/3 of a quarter, the
    // same as C4/4t held by '_' for another 2/3. In the last pair, the '#' inside F#4 is a sharp,
    // while the one after the bar line starts a comment.
    for (Pair p : {
             Pair{"| C4/2 _/2 | r/1 |", "| C4/1 | r/1 |"},                        // a tie is one long note
             Pair{"| C4/4 D4 E4 F4 | *2", "| C4/4 D4 E4 F4 | C4 D4 E4 F4 |"},     // repeat
             Pair{"C4/8 D4 E4 F4 G4/2 | r/1", "C4/8 D4/8 E4/8 F4/8 G4/2 | r/1"},  // value carries on
             Pair{"| C4/4. D4/8 r/2 | r/1 |", "| C4/4 _/8 D4/8 r/2 | r/1 |"},     // dotted
             Pair{"| C4/2t r/4t r/2 | r/1 |", "| C4/4t _ r r/2 | r/1 |"},         // triplets
             Pair{"| F#4/1 | r/1 |  # F sharp", "| Gb4/1 | r/1 |"},               // '#' in a note
         }) {
        // Samples are compared exactly, so a note placed or held even slightly differently in one
        // writing can make the pair fail.
        EXPECT_EQ(renderScore(head + p.a, "t.score").samples, renderScore(head + p.b, "t.score").samples) << p.a;
    }
}

TEST(Score, TheFormPlaysEachVoicesPartsInOrderAndRestsWhereAVoiceHasNone) {
    // A written out in full is the same as A written once and played twice; a voice without parts
    // plays the whole piece, one with parts only where it has them.
    const std::string sections =
        "tempo 120\nsection A 1\nsection B 2\nform A B A\n"
        "voice tune pluck echo 0.5\npart A\n| C5/4 E5 G5 C6 |\npart B\n| A4/2 F4 | G4/1 |\n"
        "voice beat kick\n| x/4 x x x | *4\n"
        "voice bell bell\npart B\n| r/1 | r/2 G5 |\n";
    // The form A B A lays out as bar 1 for A, bars 2 and 3 for B, and bar 4 for A again. The bell,
    // written only for B, therefore rests in bars 1 and 4.
    const std::string written =
        "tempo 120\nbars 4\n"
        "voice tune pluck echo 0.5\n| C5/4 E5 G5 C6 | A4/2 F4 | G4/1 | C5/4 E5 G5 C6 |\n"
        "voice beat kick\n| x/4 x x x | *4\n"
        "voice bell bell\n| r/1 | r/1 | r/2 G5 | r/1 |\n";
    Pcm pcm = renderScore(sections, "t.score");
    // One 4/4 bar at tempo 120 lasts 2 s, or 88200 frames, and the form has 1 + 2 + 1 = 4 bars.
    EXPECT_EQ(pcm.frames(), 4u * 88200);
    EXPECT_EQ(pcm.samples, renderScore(written, "t.score").samples);
}

TEST(Score, AVariantReplacesTheSectionsPartOnlyInVoicesThatWriteOne) {
    // A.2 plays A again: the tune's own A.2 there, the bass its A as everywhere, the bell only
    // there; a voice without parts plays through.
    const std::string variants =
        "tempo 120\nsection A 1\nsection B 1\nform A B A.2 A\n"
        "voice tune pluck\npart A\n| C5/4 E5 G5 C6 |\npart A.2\n| C6/4 G5 E5 C5 |\npart B\n| A4/1 |\n"
        "voice bass bass\npart A\n| C3/2 G2 |\n"
        "voice bell bell\npart A.2\n| r/2 G5 |\n"
        "voice beat kick\n| x/4 x x x | *4\n";
    // The form A B A.2 A gives one bar each, so the variant is bar 3. The tune plays its own A.2
    // there, the bass falls back to its part A, and the bell, which has no plain A, stays silent
    // in bar 4.
    const std::string written =
        "tempo 120\nbars 4\n"
        "voice tune pluck\n| C5/4 E5 G5 C6 | A4/1 | C6/4 G5 E5 C5 | C5/4 E5 G5 C6 |\n"
        "voice bass bass\n| C3/2 G2 | r/1 | C3/2 G2 | C3/2 G2 |\n"
        "voice bell bell\n| r/1 | r/1 | r/2 G5 | r/1 |\n"
        "voice beat kick\n| x/4 x x x | *4\n";
    EXPECT_EQ(renderScore(variants, "t.score").samples, renderScore(written, "t.score").samples);
}

// Every instrument sounds, loops cleanly and keeps out of the hiss above 10 kHz. Melodic ones
// played at 12.5 kHz (G9) are their fundamental alone: an overtone past the highest frequency the
// rate holds would fold back (alias) above or below it.
TEST(Score, EveryInstrumentIsCleanAndBandLimited) {
    const std::vector<std::string> melodic = {"soft", "marimba", "pluck",    "bell",    "flute",   "reed",
                                              "pad",  "bass",    "pickbass", "upright", "synbass", "tuba"};
    const std::vector<std::string> percussion = {"kick",   "snare", "brush",      "rim", "clap",
                                                 "shaker", "block", "tambourine", "tom"};
    // The flag is true for percussion, which is written with 'x' hits in place of notes.
    std::vector<std::pair<std::string, bool>> all;
    for (const std::string& name : melodic) all.emplace_back(name, false);
    for (const std::string& name : percussion) all.emplace_back(name, true);
    for (const auto& [instrument, hits] : all) {
        SCOPED_TRACE(instrument);
        const std::string voice = "tempo 120\nbars 1\nvoice a " + instrument + "\n";
        // Both patterns have the same rhythm and fill one 4/4 bar: 1/2 + 1/2 + 1 + 1/2 + 1/2 + 1
        // quarters. They differ only in how a sound is written, since percussion voices reject
        // notes and melodic ones reject 'x'.
        Pcm pcm = renderScore(voice + (hits ? "| x/8 x r/4 x/8 r x/4 |" : "| C3/8 G3 C4/4 E5/8 r G5/4 |"), "t.score");
        // A silent instrument would pass the loop check below, so it has to be heard first.
        EXPECT_GT(peak(pcm), 0.05);
        EXPECT_LE(loopStep(pcm, 0), largestStep(pcm, 0));
        EXPECT_LT(engine::media::energyShareAbove(pcm, 10000), 0.05);
        // Percussion takes no pitch, so the high note below cannot be written for it.
        if (hits) continue;
        Pcm top = renderScore(voice + "| G9/1 |", "t.score");
        // At 44100 the highest frequency held is 22050 Hz. The second harmonic of G9, near 25088
        // Hz, would fold to about 19012 Hz, above the band; the third, near 37632 Hz, to about
        // 6468 Hz, below it. Either would add to this sum.
        EXPECT_LT(engine::media::energyShareBelow(top, 8000) + engine::media::energyShareAbove(top, 17000), 0.02);
    }
}

TEST(Score, SwingDelaysTheOffBeat) {
    // At 120 a minute a quarter is 0.5 s: straight, the second eighth starts at 0.25 s; swung 0.6
    // at 0.3 s.
    auto secondOnset = [](const char* swing) {
        Pcm pcm = renderScore(std::string("tempo 120\nbars 1\nswing ") + swing + "\nvoice d block\n| x/8 x r/4 r/2 |\n",
                              "t.score");
        // Starts at 0.2 s to pass over the first hit at 0 while staying ahead of the earliest
        // second one at 0.25 s. The first sample above 200 is taken as the onset.
        for (std::size_t i = std::size_t(0.2 * 44100); i < pcm.frames(); ++i)
            if (std::abs(sampleAt(pcm, i, 0)) > 200) return double(i) / 44100;
        // No onset found: 0 lies far from both expected times, so the check fails.
        return 0.0;
    };
    EXPECT_NEAR(secondOnset("0.5"), 0.25, 0.002);
    // Swing is the share of the quarter given to its first eighth: 0.6 * 0.5 s = 0.3 s.
    EXPECT_NEAR(secondOnset("0.6"), 0.30, 0.002);
}

TEST(Score, EveryScoreComesOutEquallyLoudUnclippedAndTheSameEveryTime) {
    const std::string busyScore =
        "tempo 140\nbars 2\n"
        "voice a marimba volume 2\n| C5/8 E5 G5 C6 G5 E5 C5 E5 | *2\n"
        "voice b bass volume 2\n| C2/4 G2 C2 G2 | *2\n"
        "voice c kick\n| x/4 x x x | *2\n"
        "voice d snare\n| r/4 x r x | *2\n";
    // One flute at volume 0.1 against four voices, two of them at volume 2. Both must come out at
    // -24 LUFS, so volume only balances the voices within a score.
    Pcm quiet = renderScore("tempo 90\nbars 2\nvoice a flute volume 0.1\n| C5/2 E5 | G5/1 |\n", "t.score");
    Pcm busy = renderScore(busyScore, "t.score");
    EXPECT_NEAR(engine::media::loudness(quiet), -24.0, 0.3);
    EXPECT_NEAR(engine::media::loudness(busy), -24.0, 0.3);
    // Kick, snare and loud melodic voices pile up here, so this is where levelling could push the
    // peaks too high.
    EXPECT_LE(peak(busy), 0.9);
    EXPECT_EQ(busy.samples, renderScore(busyScore, "t.score").samples) << "noise must come from a fixed seed";
}

struct BadScore {
    const char* text;
    // Counted from 1 over the whole text, including the lines that HEAD or SECTIONS put in front.
    int line;
    // Only a part of the message, so a case need not spell out long texts such as the full list of
    // instruments.
    const char* problem;
};
// Test names show the case, not its bytes.
void PrintTo(const BadScore& c, std::ostream* os) { *os << "line " << c.line << ": " << c.problem; }

class ScoreErrorTest : public testing::TestWithParam<BadScore> {};

// Runs once for each entry in the table below. The error must be a std::runtime_error, since
// another type would not be caught here, and its text must start with file and line and contain
// the expected fragment.
TEST_P(ScoreErrorTest, NamesFileLineAndProblem) {
    const BadScore& c = GetParam();
    try {
        // If this returns without throwing, FAIL ends the test with the text that was wrongly
        // accepted.
        renderScore(c.text, "track9.score");
        FAIL() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_EQ(what.rfind("track9.score:" + std::to_string(c.line) + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
}

#define HEAD "tempo 120\nbars 2\n"
#define SECTIONS "tempo 120\nsection A 2\nsection B 1\nform A B A\n"
// The expected line depends on when a fault can be known. Notes that run past the end are reported
// where they stand, but a voice or part that is too short shows only when it is over and is
// reported at its own 'voice' or 'part' line. Likewise, a section missing from the form is
// reported at the 'section' line. The limits are exceeded by arithmetic: 512 bars at tempo 30 last
// 512 * 8 = 4096 s, beyond 600, and A played twice at 300 bars makes 600, beyond 512.
INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreErrorTest,
    testing::Values(
        BadScore{"tempo 500\n", 1, "expected the tempo in quarter notes a minute from 30 to 300, got '500'"},
        BadScore{"tempo 120\nmeter 5/3\n", 2, "expected a meter like 4/4 or 6/8, got '5/3'"},
        BadScore{"tempo 120\nbars 2.5\n", 2, "expected a whole number of bars"},
        BadScore{"tempo 120\nbars 2\nloudness 3\n", 3, "unknown setting 'loudness'"},
        BadScore{"tempo 120\nbars 1\n", 2, "expected at least one voice"},
        BadScore{"bars 1\nvoice a soft\n| C4/1 |\n", 2, "expected tempo and bars (or sections and a form) before"},
        BadScore{HEAD "voice a kazoo\n", 3, "unknown instrument 'kazoo' (expected one of soft, marimba"},
        BadScore{HEAD "voice a soft loud 3\n", 3, "unknown voice option 'loud'"},
        BadScore{HEAD "voice a soft pan 2\n", 3, "expected the voice's pan from -1 to 1, got '2'"},
        BadScore{HEAD "voice a soft\n| C4/1 |\n", 3, "voice 'a' lasts 1 bar, but the score has 2 bars"},
        BadScore{HEAD "voice a soft\n| C4/1 | C4/2\nvoice b bass\n", 3, "voice 'a' lasts 1 bar and 2 beats, but"},
        BadScore{HEAD "voice a soft\n| C4/1 | C4/1 |\nC4/4\n", 5, "voice 'a' runs past the end of the score's 2 bars"},
        BadScore{HEAD "voice a soft\nC4/4 C4 C4 | C4 |\n", 4, "bar line in the middle of bar 1 (after beat 3 of 4)"},
        BadScore{HEAD "voice a soft\n| H4/4 |\n", 4, "expected a note like C5, F#4 or Bb3 (or r, _ or |), got 'H4/4'"},
        BadScore{HEAD "voice a soft\n| C4+/4 |\n", 4, "got 'C4+/4'"},
        BadScore{HEAD "voice a soft\n| C4/3 |\n", 4,
                 "expected a note value (1, 2, 4, 8, 16 or 32, then dots or 't') after '/' in 'C4/3'"},
        BadScore{HEAD "voice a soft\n| r/4 _/4 |\n", 4, "'_' holds the notes before it, but none are sounding"},
        BadScore{HEAD "voice a soft\n| x/4 |\n", 4, "expected a note like C5"},
        BadScore{HEAD "voice d kick\n| C4/4 |\n", 4,
                 "expected a hit 'x' or a rest 'r' in percussion voice 'd', got 'C4/4'"},
        BadScore{HEAD "voice a soft\n| C4/1 | *0\n", 4, "expected a repeat count from 1 to 64 after '*', got '*0'"},
        BadScore{HEAD "voice a soft\n| C4/1 *2 | C4/1 |\n", 4, "a repeat '*2' must be last on its line"},
        BadScore{HEAD "voice a soft\n| C4/1 | C4/1 |\ntempo 100\n", 5, "'tempo' belongs before the first voice"},
        BadScore{"tempo 30\nbars 512\nvoice a soft\n", 3, "the score is longer than 600 seconds"},
        // Sections and the form.
        BadScore{"tempo 120\nsection A 2\nbars 4\n", 3, "a score with sections takes its length from its form, not"},
        BadScore{HEAD "section A 2\n", 3, "a score with 'bars' has no sections"},
        BadScore{"tempo 120\nsection A 2\nvoice a soft\n", 3, "expected a 'form' line after the sections"},
        BadScore{"tempo 120\nform A\n", 2, "expected 'section' lines before the form"},
        BadScore{"tempo 120\nsection A 2\nform A B\n", 3, "unknown section 'B' (the score has A)"},
        BadScore{"tempo 120\nsection A 2\nsection A 1\n", 3, "section 'A' is already named"},
        BadScore{"tempo 120\nsection A 2\nform A\nsection B 1\n", 4, "'section' belongs before the form"},
        BadScore{"tempo 120\nsection A 2\nsection B 1\nform A A\nvoice a soft\n", 3, "section 'B' is not in the form"},
        BadScore{"tempo 30\nsection A 300\nform A A\n", 3, "the form lasts 600 bars, more than 512"},
        BadScore{HEAD "voice a soft\npart A\n", 4, "'part' needs sections, and the score has none"},
        BadScore{SECTIONS "part A\n", 5, "'part' belongs to a voice: expected a 'voice' line before it"},
        BadScore{SECTIONS "voice a soft\npart C\n", 6, "unknown section 'C' (the score has A, B)"},
        BadScore{SECTIONS "voice a soft\n| C4/1 |\npart A\n", 7, "voice 'a' has notes before its first part"},
        BadScore{SECTIONS "voice a soft\npart A\n| C4/1 | C4/1 |\npart A\n", 8,
                 "voice 'a' already has a part for section A"},
        BadScore{SECTIONS "voice a soft\npart A\n| C4/1 |\npart B\n| C4/1 |\n", 6,
                 "part 'A' of voice 'a' lasts 1 bar, but section A has 2 bars"},
        BadScore{SECTIONS "voice a soft\npart B\n", 6, "part 'B' of voice 'a' lasts 0 bars, but section B has 1 bar"},
        BadScore{SECTIONS "voice a soft\npart B\n| C4/1 | C4/4 |\n", 7,
                 "part 'B' of voice 'a' runs past the end of section B's 1 bar"},
        BadScore{SECTIONS "voice a soft\npart A\n| C4/1 | C4/1 |\npart B\n| _/1 |\n", 9,
                 "'_' holds the notes before it, but none are sounding"},
        // Variants.
        BadScore{"tempo 120\nsection A.1 2\n", 2, "a section's name has no '.', which marks a variant"},
        BadScore{"tempo 120\nsection A 2\nform A A.\n", 3, "expected a variant's name after 'A.'"},
        BadScore{"tempo 120\nsection A 2\nform A C.2\n", 3, "unknown section 'C' (the score has A)"},
        BadScore{SECTIONS "voice a soft\npart A.2\n", 6, "the form plays no A.2"},
        BadScore{"tempo 120\nsection A 1\nform A A.2\nvoice a soft\npart A.2\n| C4/1 |\npart A.2\n", 7,
                 "voice 'a' already has a part for section A.2"},
        BadScore{"tempo 120\nsection A 2\nform A A.2\nvoice a soft\npart A.2\n| C4/1 |\npart A\n", 5,
                 "part 'A.2' of voice 'a' lasts 1 bar, but section A has 2 bars"}));
#undef SECTIONS
#undef HEAD

}  // namespace
