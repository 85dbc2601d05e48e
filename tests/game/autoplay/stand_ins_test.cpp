// In the mixing scenes where a stand-in (a pile of carrots, an onion) is lifted off its table item,
// an item once added stays added: picking its plate up again neither brings the stand-in back
// nor counts anything.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "game/autoplay/autoplay.h"
#include "game/steps/mixing_manager.h"
#include "tests/game/game_world.h"

namespace {

// The first item with a stand-in, or -1.
int firstStandIn(const MixingManager& m) {
    for (int i = 0; i < static_cast<int>(m.DragItems.size()); ++i)
        if (m.DragItems[i]) return i;
    return -1;
}

MixingManager* stepWithStandIns(engine::World& world) {
    for (MixingManager* m : world.findAll<MixingManager>())
        if (firstStandIn(*m) >= 0) return m;
    return nullptr;
}

bool takesThePointer(const engine::Object& o) {
    for (const engine::Object* at = &o; at; at = at->transform().parentPtr())
        if (auto* g = at->getComponent<engine::CanvasGroup>(); g && (!g->blocksRaycasts || !g->interactable))
            return false;
    return o.activeInHierarchy();
}

TEST(StandIns, AnAddedItemsStandInNeverComesBack) {
    gametest::GameWorld w;
    int scenes = 0;
    for (const std::string& scene : w.scenes().buildList()) {
        ASSERT_TRUE(w.scenes().loadSceneNow(scene));
        MixingManager* m = stepWithStandIns(w.world());
        if (!m) continue;
        SCOPED_TRACE(scene);
        ++scenes;
        const int k = firstStandIn(*m);
        const engine::Ref<MixingManager> step = m;
        // Played as a child following the hints would, until item k is added and the next is asked.
        autoplay::Autoplay play(w.world(), autoplay::Options{});
        for (int frame = 0; frame < 60 * 120 && step && step->askID <= k; ++frame) {
            ASSERT_EQ(play.beforeFrame(), autoplay::Autoplay::State::Running);
            w.frames(1);
        }
        ASSERT_TRUE(step) << "the scene moved on before item " << k << " was added";
        ASSERT_GT(step->askID, k);
        w.seconds(1);

        const engine::ObjectRef item = step->TableItems[k], standIn = step->DragItems[k];
        EXPECT_FALSE(standIn->activeInHierarchy());
        const std::string again = std::to_string(step->askID) + "-" + std::to_string(k);
        if (item->activeInHierarchy()) {
            EXPECT_FALSE(takesThePointer(*item)) << item->path() << " can still be picked up";
            w.drag(item->path(), step->Bowl->path());
            w.seconds(1);
        }
        EXPECT_FALSE(standIn->activeInHierarchy()) << standIn->path() << " came back";
        EXPECT_EQ(w.log().count(again), 0) << "item " << k << " was dragged again";
        EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    }
    EXPECT_GE(scenes, 5) << "the scenes with stand-ins";
}

}  // namespace
