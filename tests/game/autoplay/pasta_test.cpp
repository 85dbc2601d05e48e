// The Italian pasta's step scenes as a child plays them with a finger: whatever the step asks for
// can be dragged, a drop in the wrong place puts it back, six idle seconds bring the hand back, and
// the right drop is taken.
#include <string>

#include <gtest/gtest.h>

#include "game/toolkit/hint_record.h"
#include "game/toolkit/way_on.h"
#include "tests/game/game_world.h"

namespace {

using gametest::GameWorld;

TEST(PastaScenes, AWrongDropGoesBackTheHandReturnsWhenIdleAndTheRightDropIsTaken) {
    const std::string stage = "Canvas/Play/Stage/";
    struct Case {
        std::string scene;
        std::string press;  // what the child taps first ("" for nothing)
        float wait;         // seconds from then until something is asked for
        std::string item;
        std::string dropOn;  // a shown object on the target (the topping's place is hidden until it is on)
    } cases[] = {
        {"ItalienPastaStep1", "", 1.7f, stage + "Items/0", stage + "BowlTarget"},
        {"ItalienPastaStep2", stage + "Fire", 5.2f, stage + "SauceBowl", stage + "Pot/Cooked"},
        {"ItalienPastaStep3", stage + "Oven/CloseDoor", 0.2f, stage + "0", stage + "Oven/Hit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameWorld w;
        ASSERT_TRUE(w.scenes().loadSceneNow(c.scene)) << (w.log().errors().empty() ? "" : w.log().errors().front());
        w.seconds(0.5f);
        if (!c.press.empty()) w.click(c.press);
        w.seconds(c.wait);
        HintRecord& hint = w.world().system<HintRecord>();
        ASSERT_TRUE(hint.running());
        ASSERT_TRUE(hint.pending());
        engine::Object* item = hint.item.get();
        ASSERT_EQ(item->path(), c.item);  // the item is named after its number when the step renames it
        const engine::Vec3 place = item->transform().position();

        w.dragTo(c.item, {200, 980});  // far from everything
        EXPECT_NEAR(engine::Vec3::distance(item->transform().position(), place), 0, 1e-3);
        EXPECT_FALSE(hint.running());
        w.seconds(5.5f);
        EXPECT_FALSE(hint.running());
        w.seconds(1);
        EXPECT_TRUE(hint.running()) << "the hand comes back after six idle seconds";

        const long asked = hint.count;
        w.drag(c.item, c.dropOn);
        w.seconds(3.5f);
        EXPECT_TRUE(hint.count > asked || !hint.asking) << "the drop was taken: the step asks for more, or for nothing";
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
        EXPECT_TRUE(w.log().warnings().empty()) << w.log().warnings().front();
    }
}

// The fire under the pot and the closed oven door wait for a tap: the hand rests on each from the
// start and after idle seconds, and goes once it is tapped (the pasta boils with no hint; the
// oven asks for the tray at once).
TEST(PastaScenes, TheHandShowsTheTapEachStepWaitsFor) {
    const std::string stage = "Canvas/Play/Stage/";
    const struct {
        std::string scene, tap, askedNext;  // askedNext: "" when the step then asks for nothing
    } cases[] = {
        {"ItalienPastaStep2", stage + "Fire", ""},
        {"ItalienPastaStep3", stage + "Oven/CloseDoor", stage + "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        GameWorld w;
        ASSERT_TRUE(w.scenes().loadSceneNow(c.scene));
        w.seconds(0.5f);
        HintRecord& hint = w.world().system<HintRecord>();
        ASSERT_TRUE(hint.running());
        ASSERT_TRUE(hint.pending());
        EXPECT_EQ(hint.item->path(), c.tap);
        engine::Vec3 tap = w.obj(c.tap).transform().position(), hand = hint.hand->transform().position();
        EXPECT_NEAR(engine::Vec3::distance(tap, hand), 0, 1e-3) << "the fingertip on the control";

        w.click(c.tap);
        w.seconds(0.5f);
        if (c.askedNext.empty()) {
            EXPECT_FALSE(hint.running());
            EXPECT_FALSE(hint.asking);
            w.seconds(3);
            EXPECT_FALSE(hint.running()) << "nothing to do while the pasta boils (five seconds)";
        } else {
            EXPECT_TRUE(hint.running());
            ASSERT_TRUE(hint.item.get());
            EXPECT_EQ(hint.item->path(), c.askedNext);
        }
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
}

// While the dish bakes a tap on the shut door does nothing, so the door neither pulses nor counts
// as a way on (the autoplay would tap it over and over); the baked dish is asked for after.
TEST(PastaScenes, TheShutOvenDoorAsksForNothingWhileTheDishBakes) {
    const std::string oven = "Canvas/Play/Stage/Oven/";
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("ItalienPastaStep3"));
    w.seconds(0.5f);
    engine::Object& door = w.obj(oven + "CloseDoor");
    auto doorIsAWayOn = [&] {
        for (const engine::ObjectRef& c : waysOn(w.world()).controls)
            if (c.get() == &door) return true;
        return false;
    };
    ASSERT_TRUE(doorIsAWayOn()) << "the door asks to be opened first";

    w.click(oven + "CloseDoor");
    w.seconds(0.2f);
    w.drag("Canvas/Play/Stage/0", oven + "Hit");
    w.seconds(0.1f);
    ASSERT_TRUE(door.activeInHierarchy());
    const engine::Vec3 rest = door.transform().localScale();
    EXPECT_NEAR(rest.x, 1, 1e-5) << "the door rests at its own size";
    for (int i = 0; i < 8; ++i) {
        w.seconds(0.5f);
        EXPECT_FALSE(doorIsAWayOn()) << "at " << 0.5f * (i + 1) << " s of the bake";
        EXPECT_NEAR(engine::Vec3::distance(door.transform().localScale(), rest), 0, 1e-5) << "no pulse";
    }
    w.seconds(1.5f);
    HintRecord& hint = w.world().system<HintRecord>();
    ASSERT_TRUE(hint.pending());
    EXPECT_EQ(hint.item->path(), oven + "1");
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

}  // namespace
