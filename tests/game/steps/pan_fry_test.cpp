// The pan frying steps of the chicken and the fish: the oil and frying stages counted in ticks of
// the fixed 60 Hz game step at any frame rate, the drop tests, which items can be dragged when,
// the pairs of pieces in either order and the hand on whichever piece is still to be moved.
#include <cmath>

#include <gtest/gtest.h>

#include "game/steps/chakala_fry.h"
#include "game/steps/fish_fry.h"
#include "tests/game/steps/piece_steps.h"

namespace {

using engine::Vec3;
using steptest::json;
using Chakala = steptest::PieceStep<ChakalaFry>;
using Fish = steptest::PieceStep<FishFry>;

// The frame on which a stage of 191 ticks ends at `hz` frames a second, counting the frame after
// the drop as the first.
int stageEndFrame(int hz) { return int(std::ceil(191.0 * hz / 60 - 1e-9)); }

TEST(PanFry, StagesLast191TicksOfTheSixtyHertzStepAtAnyFrameRate) {
    // The progress is summed in single precision, 0.005 a tick; it passes 0.95 on tick 191.
    float sum = 0;
    int ticks = 0;
    while (sum <= PanFry::kStageEnd) sum += PanFry::kStageStep, ++ticks;
    ASSERT_EQ(ticks, 191);

    for (int hz : {30, 60, 120, 144}) {
        SCOPED_TRACE(hz);
        Chakala c(steptest::chakalaFryScene(), 1.0f / hz);
        const int end = stageEndFrame(hz);

        c.dropAt("Canvas/Table/0", "Canvas/Pan");
        EXPECT_TRUE(c.step().OnOil);
        EXPECT_EQ(c.loop(), "loop0");
        c.tw.frames(end / 2);
        EXPECT_NEAR(c.scale("Canvas/Pan/OilObj"), c.step().scaleVal, 1e-6);
        EXPECT_NEAR(c.step().scaleVal, 0.005f * std::floor((end / 2) * 60.0f / hz + 1e-3f), 1e-4);
        c.tw.frames(end / 2 - 1 + end % 2);
        EXPECT_TRUE(c.step().OnOil) << "the oil poured before " << end << " frames";
        c.tw.frames(1);
        EXPECT_FALSE(c.step().OnOil);
        EXPECT_EQ(c.scale("Canvas/Pan/OilObj"), 1);
        EXPECT_EQ(c.loop(), "");

        c.dropAt("Canvas/Table/1", "Canvas/Pan");
        EXPECT_TRUE(c.step().OnFry);
        EXPECT_EQ(c.loop(), "loop2");
        c.tw.frames(end - 1);
        EXPECT_TRUE(c.step().OnFry) << "fried before " << end << " frames";
        c.tw.frames(1);
        EXPECT_FALSE(c.step().OnFry);
        EXPECT_NEAR(end / float(hz), 191 / 60.0f, 1.0f / hz);  // about 3.2 s on every display
    }
}

TEST(ChakalaFry, DropIsAcceptedStrictlyWithinTwoOfThePanInTheXYPlaneAndTheTextGoesEitherWay) {
    struct Case {
        const char* name;
        Vec3 offset;
        bool accepted;
    } cases[] = {
        {"exactly 2.0 away", {2, 0, 0}, false},
        {"1.99 away", {0, -1.99f, 0}, true},
        {"on the pan, 5 away in depth", {0, 0, 5}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chakala c(steptest::chakalaFryScene());
        EXPECT_TRUE(c.shown("Canvas/Texts/T0"));
        engine::Object& oil = c.at("Canvas/Table/0");
        const Vec3 start = oil.transform().position();
        c.step().OnBeginDrag(oil.ref());
        EXPECT_FALSE(c.handRunning());
        EXPECT_EQ(oil.transform().parentPtr(), &c.at("Canvas/Drag"));
        oil.transform().setPosition(c.at("Canvas/Pan").transform().position() + k.offset);
        c.step().OnEndDrag();

        EXPECT_EQ(oil.transform().parentPtr(), &c.at("Canvas/Table"));
        EXPECT_NEAR(Vec3::distance(oil.transform().position(), start), 0, 1e-5);
        EXPECT_FALSE(c.shown("Canvas/Texts/T0"));
        EXPECT_EQ(c.shown("Canvas/Table/0"), !k.accepted);
        EXPECT_EQ(c.step().OnOil, k.accepted);
        EXPECT_EQ(c.shown("Canvas/Smoke"), k.accepted);
        EXPECT_EQ(c.shown("Canvas/OilAnim"), k.accepted);
        EXPECT_EQ(c.loop(), k.accepted ? "loop0" : "");
    }
}

TEST(ChakalaFry, TheChickenWaitsForTheOilThenFriesAndTheNextButtonShows) {
    Chakala c(steptest::chakalaFryScene());
    EXPECT_EQ(c.request(), "Canvas/Table/0>Canvas/Pan");
    EXPECT_FALSE(c.draggable("Canvas/Table/1"));

    c.dropAt("Canvas/Table/0", "Canvas/Pan");
    EXPECT_EQ(c.request(), "");  // nothing to drag while the oil pours
    c.tw.frames(191);
    EXPECT_TRUE(c.shown("Canvas/Table/0"));  // back in its place, no longer draggable
    EXPECT_FALSE(c.draggable("Canvas/Table/0"));
    EXPECT_FALSE(c.shown("Canvas/OilAnim"));
    EXPECT_TRUE(c.draggable("Canvas/Table/1"));
    EXPECT_TRUE(c.shown("Canvas/Texts/T1"));
    EXPECT_TRUE(c.handRunning());
    EXPECT_EQ(c.request(), "Canvas/Table/1>Canvas/Pan");

    c.step().OnBeginDrag(c.at("Canvas/Table/1").ref());
    EXPECT_TRUE(c.shown("Canvas/Texts/T1"));
    c.step().OnEndDrag();  // let go where it was picked up
    EXPECT_FALSE(c.shown("Canvas/Texts/T1"));
    EXPECT_FALSE(c.step().OnFry);

    c.dropAt("Canvas/Table/1", "Canvas/Pan");
    EXPECT_TRUE(c.shown("Canvas/MixPart"));
    EXPECT_TRUE(c.shown("Canvas/Pan/Raw"));
    EXPECT_FALSE(c.shown("Canvas/Table/1"));
    c.tw.frames(191);
    EXPECT_FALSE(c.shown("Canvas/MixPart"));
    EXPECT_FALSE(c.shown("Canvas/Pan/Raw"));
    EXPECT_TRUE(c.shown("Canvas/Pan/Fried"));
    EXPECT_TRUE(c.shown("Canvas/Next"));
    EXPECT_TRUE(c.shown("Canvas/Smoke"));  // to the end of the scene
    EXPECT_EQ(c.loop(), "");
    EXPECT_FALSE(c.hint().asking);
    c.tw.seconds(10);
    EXPECT_FALSE(c.handRunning());
    EXPECT_TRUE(c.tw.log().errors().empty());
}

TEST(ChakalaFry, AnItemNotNamedWithItsNumberIsAClearError) {
    Chakala c(steptest::chakalaFryScene());
    c.at("Canvas/Table/0").setName("Oil");
    EXPECT_THROW(c.step().OnBeginDrag(c.at("Canvas/Table/Oil").ref()), std::invalid_argument);
}

// Plays the fish fry with the raw pieces and then the fried pieces in the given orders.
TEST(FishFry, EitherPieceMayGoFirstAndTheHandPointsAtTheOneStillToMove) {
    struct Case {
        const char* raw[2];
        const char* fried[2];
    } cases[] = {
        {{"1", "2"}, {"3", "4"}},
        {{"2", "1"}, {"4", "3"}},
        {{"1", "2"}, {"4", "3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.raw[0]) + k.raw[1] + k.fried[0] + k.fried[1]);
        Fish f(steptest::fishFryScene());
        auto table = [](const char* n) { return std::string("Canvas/Table/") + n; };
        auto inPan = [](const char* n) { return std::string("Canvas/Pan/") + n; };
        EXPECT_EQ(f.request(), "Canvas/Table/0>Canvas/Pan");
        EXPECT_FALSE(f.draggable("Canvas/Table/1"));

        f.dropAt("Canvas/Table/0", "Canvas/Pan");
        f.tw.frames(191);
        EXPECT_TRUE(f.draggable("Canvas/Table/1") && f.draggable("Canvas/Table/2"));
        EXPECT_EQ(f.request(), "Canvas/Table/1>Canvas/Pan");

        f.dropAt(table(k.raw[0]), "Canvas/Pan");
        EXPECT_TRUE(f.dropSounds());
        EXPECT_TRUE(f.shown("Canvas/Pan/B0"));
        EXPECT_FALSE(f.step().OnFry);
        EXPECT_EQ(f.loop(), "");
        EXPECT_TRUE(f.handRunning());
        EXPECT_EQ(f.request(), table(k.raw[1]) + ">Canvas/Pan");

        f.dropAt(table(k.raw[1]), "Canvas/Pan");
        EXPECT_TRUE(f.shown("Canvas/Pan/B1"));
        EXPECT_TRUE(f.step().OnFry);
        EXPECT_EQ(f.loop(), "loop2");
        EXPECT_EQ(f.request(), "");

        f.tw.frames(1);
        EXPECT_FLOAT_EQ(f.alpha("Canvas/Pan/3"), 0.005f);
        f.tw.frames(189);
        EXPECT_FALSE(f.shown("Canvas/Plate"));
        EXPECT_FALSE(f.draggable("Canvas/Pan/3"));
        f.tw.frames(1);
        EXPECT_EQ(f.alpha("Canvas/Pan/3"), 1);
        EXPECT_EQ(f.alpha("Canvas/Pan/4"), 1);
        EXPECT_FALSE(f.shown("Canvas/Pan/B0") || f.shown("Canvas/Pan/B1"));
        EXPECT_TRUE(f.shown("Canvas/Plate"));
        EXPECT_TRUE(f.draggable("Canvas/Pan/3") && f.draggable("Canvas/Pan/4"));
        EXPECT_EQ(f.loop(), "");
        // The hand slides from the pan to the plate; the request names a fried piece.
        EXPECT_EQ(f.hint().from->path(), "Canvas/Pan");
        EXPECT_EQ(f.request(), "Canvas/Pan/3>Canvas/Plate");

        f.dropAt(inPan(k.fried[0]), "Canvas/Plate");
        EXPECT_TRUE(f.shown("Canvas/Plate/P0"));
        EXPECT_FALSE(f.shown("Canvas/Next"));
        EXPECT_EQ(f.request(), inPan(k.fried[1]) + ">Canvas/Plate");
        f.dropAt(inPan(k.fried[1]), "Canvas/Plate");
        EXPECT_TRUE(f.shown("Canvas/Plate/P1"));
        EXPECT_TRUE(f.shown("Canvas/Next"));
        EXPECT_FALSE(f.hint().asking);
        EXPECT_TRUE(f.shown("Canvas/Smoke"));
        EXPECT_TRUE(f.tw.log().errors().empty());
    }
}

TEST(FishFry, ADropTwoOrMoreFromItsTargetOnlyPutsThePieceBack) {
    Fish f(steptest::fishFryScene());
    f.dropAt("Canvas/Table/0", "Canvas/Pan");
    f.tw.frames(191);
    f.tw.seconds(1.5f);  // the drop sound of nothing is over
    struct Case {
        const char* item;
        const char* target;
        Vec3 offset;
    } misses[] = {
        {"Canvas/Table/1", "Canvas/Pan", {2, 0, 0}},
        {"Canvas/Table/2", "Canvas/Pan", {0, 2.5f, 0}},
        {"Canvas/Table/1", "Canvas/Plate", {}},  // a raw piece on the plate
    };
    for (const Case& m : misses) {
        SCOPED_TRACE(m.item);
        f.dropAt(m.item, m.target, m.offset);
        EXPECT_TRUE(f.shown(m.item));
        EXPECT_FALSE(f.shown("Canvas/Pan/B0"));
        EXPECT_FALSE(f.dropSounds());
    }
}

}  // namespace
