// The fish mixing step: the two raw pieces into the bowl in either order, the five-second loader,
// the mixed pieces onto the plate in either order, and the hand on whichever piece is still to be
// moved.
#include <gtest/gtest.h>

#include "game/steps/fish_mix.h"
#include "tests/game/steps/piece_steps.h"

namespace {

using engine::Vec3;
using Mix = steptest::PieceStep<FishMix>;

TEST(FishMix, EitherPieceMayGoFirstInBothStagesAndTheHandPointsAtTheOneStillToMove) {
    // The order in which the pieces are dropped in each stage. The second case reverses both
    // stages, so a step that only works with R0 or M0 first fails there.
    struct Case {
        const char* raw[2];
        const char* mixed[2];
    } cases[] = {
        {{"R0", "R1"}, {"M0", "M1"}},
        {{"R1", "R0"}, {"M1", "M0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.raw[0]) + k.mixed[0]);
        Mix m(steptest::fishMixScene());
        auto table = [](const char* n) { return std::string("Canvas/Table/") + n; };
        auto bowl = [](const char* n) { return std::string("Canvas/Bowl/") + n; };
        EXPECT_TRUE(m.handRunning());
        // The hint begins at R0 in both cases, because it is asked before anything has moved.
        EXPECT_EQ(m.request(), "Canvas/Table/R0>Canvas/Bowl");

        m.dropAt(table(k.raw[0]), "Canvas/Bowl");
        EXPECT_TRUE(m.dropSounds());
        EXPECT_FALSE(m.shown(table(k.raw[0])));
        // M0 is expected even in the second case, where R1 was dropped first: the bowl's pieces
        // appear by the number of drops, not by which raw piece landed.
        EXPECT_TRUE(m.shown("Canvas/Bowl/M0"));
        EXPECT_FALSE(m.shown("Canvas/Loader"));
        EXPECT_TRUE(m.handRunning());
        EXPECT_EQ(m.request(), table(k.raw[1]) + ">Canvas/Bowl");

        m.dropAt(table(k.raw[1]), "Canvas/Bowl");
        EXPECT_TRUE(m.shown("Canvas/Bowl/M1"));
        EXPECT_TRUE(m.shown("Canvas/Loader"));
        EXPECT_EQ(m.request(), "");
        EXPECT_EQ(m.loop(), "");  // no loop sound in this step
        // 4.9 s and then 0.15 s more bracket the loader's five seconds: still running at 4.9, gone
        // by 5.05. The mixed pieces must stay locked for the whole of that time.
        m.tw.seconds(4.9f);
        EXPECT_TRUE(m.shown("Canvas/Loader"));
        EXPECT_FALSE(m.draggable("Canvas/Bowl/M0"));
        m.tw.seconds(0.15f);
        EXPECT_FALSE(m.shown("Canvas/Loader"));
        EXPECT_EQ(m.scale("Canvas/Loader/Bar"), 1);
        EXPECT_TRUE(m.draggable("Canvas/Bowl/M0") && m.draggable("Canvas/Bowl/M1"));
        // The hand slides from the bowl to the plate; the request names a mixed piece.
        EXPECT_EQ(m.hint().from->path(), "Canvas/Bowl");
        EXPECT_EQ(m.request(), "Canvas/Bowl/M0>Canvas/Plate");

        // The second stage has its own end-of-drag handler, so it is passed here; the drops of the
        // raw pieces leave that argument out.
        m.dropAt(bowl(k.mixed[0]), "Canvas/Plate", {}, &FishMix::OnEndDrag1);
        EXPECT_TRUE(m.shown("Canvas/Plate/Q0"));
        EXPECT_FALSE(m.shown("Canvas/Next"));
        // The hint has to follow what is left in the bowl: after M0 it asks for M1, and in the
        // second case, after M1, for M0.
        EXPECT_EQ(m.request(), bowl(k.mixed[1]) + ">Canvas/Plate");
        m.dropAt(bowl(k.mixed[1]), "Canvas/Plate", {}, &FishMix::OnEndDrag1);
        EXPECT_TRUE(m.shown("Canvas/Plate/Q1"));
        EXPECT_TRUE(m.shown("Canvas/Next"));
        EXPECT_FALSE(m.hint().asking);
        EXPECT_TRUE(m.tw.log().errors().empty());
    }
}

TEST(FishMix, ADropTwoOrMoreFromTheTargetOnlyPutsThePieceBackWithNoSound) {
    Mix m(steptest::fishMixScene());
    engine::Object& piece = m.at("Canvas/Table/R1");
    const Vec3 start = piece.transform().position();
    // The offsets are 2.0 and about 2.12 away (the root of 1.5² + 1.5²). The first pins the limit
    // as strict, the second has both axes under 2 and so rules out a test made axis by axis. One
    // scene serves both, since a miss must leave nothing changed.
    for (Vec3 offset : {Vec3{2, 0, 0}, Vec3{-1.5f, 1.5f, 0}}) {
        m.dropAt("Canvas/Table/R1", "Canvas/Bowl", offset);
        EXPECT_TRUE(piece.activeSelf());
        EXPECT_EQ(piece.transform().parentPtr(), &m.at("Canvas/Table"));
        EXPECT_EQ(piece.transform().siblingIndex(), 1);
        EXPECT_NEAR(Vec3::distance(piece.transform().position(), start), 0, 1e-5);
        EXPECT_FALSE(m.shown("Canvas/Bowl/M0"));
        EXPECT_FALSE(m.dropSounds());
    }
}

TEST(FishMix, TheMixedPiecesCannotBeDraggedBeforeTheLoaderIsFull) {
    Mix m(steptest::fishMixScene());
    m.tw.drag("Canvas/Table/R0", "Canvas/Bowl");
    m.tw.drag("Canvas/Table/R1", "Canvas/Bowl");
    // Without a running loader the rest would prove nothing, so the test stops here if it is
    // absent.
    ASSERT_TRUE(m.shown("Canvas/Loader"));
    m.tw.seconds(1);
    m.tw.drag("Canvas/Bowl/M0", "Canvas/Plate");  // the finger finds nothing to pick up
    EXPECT_TRUE(m.shown("Canvas/Bowl/M0"));
    EXPECT_FALSE(m.shown("Canvas/Plate/Q0"));
    // With the second above this makes 5.1 s, just past the loader's end, and the same drag that
    // failed now succeeds.
    m.tw.seconds(4.1f);
    m.tw.drag("Canvas/Bowl/M0", "Canvas/Plate");
    EXPECT_FALSE(m.shown("Canvas/Bowl/M0"));
    EXPECT_TRUE(m.shown("Canvas/Plate/Q0"));
    EXPECT_TRUE(m.tw.log().errors().empty());
}

}  // namespace

namespace {

TEST(FishMix, AfterAMissTheHandComesBackOnThePieceStillToMoveWhenTheChildIsIdle) {
    Mix m(steptest::fishMixScene());
    m.dropAt("Canvas/Table/R0", "Canvas/Bowl");
    m.dropAt("Canvas/Table/R1", "Canvas/Bowl");
    m.tw.seconds(5.1f);
    m.dropAt("Canvas/Bowl/M0", "Canvas/Plate", {}, &FishMix::OnEndDrag1);
    m.dropAt("Canvas/Bowl/M1", "Canvas/Plate", {3, 0, 0}, &FishMix::OnEndDrag1);  // a miss
    EXPECT_FALSE(m.handRunning());
    // The idle wait is six seconds: no hand at 5.9 s after the miss, a hand at 6.1 s.
    m.tw.seconds(5.9f);
    EXPECT_FALSE(m.handRunning());
    m.tw.seconds(0.2f);
    EXPECT_TRUE(m.handRunning());
    EXPECT_EQ(m.hint().from->path(), "Canvas/Bowl");
    // M0 already lies on the plate, so the returning hand must ask for M1 and not start again from
    // the first piece.
    EXPECT_EQ(m.request(), "Canvas/Bowl/M1>Canvas/Plate");
}

}  // namespace
