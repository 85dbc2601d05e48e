// The garlic fried rice scenes as a child meets them: an item let go in the wrong place goes back
// to where it was picked up and counts for nothing, and after six idle seconds the hand shows the
// same item again.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/toolkit/hint_record.h"
#include "tests/game/game_world.h"

namespace {

using gametest::GameWorld;

TEST(GarlicScenes, AWrongDropGoesBackAndTheIdleHandShowsTheSameItemAgain) {
    for (const char* scene : {"GarlicStep1", "GarlicFriedRiceStep2", "GarlicFriedRiceStep3"}) {
        SCOPED_TRACE(scene);
        GameWorld w;
        ASSERT_TRUE(w.scenes().loadSceneNow(scene));
        w.seconds(2);  // the first item is asked for
        auto& hint = w.world().system<HintRecord>();
        ASSERT_TRUE(hint.pending() && hint.running());
        engine::ObjectRef item = hint.item;
        const std::string path = item->path();
        const engine::Vec3 place = item->transform().position();
        const long asked = hint.count;

        // Let go in the middle of the screen, far from the pan or bowl.
        w.dragTo(path, w.screenOf("Canvas/Play/DragLayer"));
        EXPECT_EQ(item->path(), path);
        EXPECT_NEAR(engine::Vec3::distance(item->transform().position(), place), 0, 1e-4);
        EXPECT_TRUE(item->activeSelf());
        EXPECT_FALSE(hint.running());
        EXPECT_TRUE(hint.pending());

        w.seconds(5.5f);
        EXPECT_FALSE(hint.running());
        w.seconds(1);
        EXPECT_TRUE(hint.running()) << "the hand is back after six idle seconds";
        EXPECT_TRUE(hint.item.sameSlot(item));
        EXPECT_EQ(hint.count, asked + 1);
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
}

}  // namespace
