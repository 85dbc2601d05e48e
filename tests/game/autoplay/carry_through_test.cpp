// The food carries through the dish: a container already poured stands back in its place emptied.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/autoplay/autoplay.h"
#include "game/steps/emptied.h"
#include "tests/game/game_world.h"

namespace {

using gametest::GameWorld;

// Plays `scene` by the autoplay until it moves on, calling `eachFrame` after every frame.
template <class F>
void playScene(GameWorld& w, const std::string& scene, F eachFrame) {
    autoplay::Autoplay play(w.world(), autoplay::Options{});
    for (int frame = 0; frame < 60 * 120 && w.scenes().activeSceneName() == scene &&
                        play.beforeFrame() == autoplay::Autoplay::State::Running;
         ++frame) {
        w.frames(1);
        eachFrame();
    }
}

TEST(CarryThrough, AContainerAlreadyPouredStandsBackEmptied) {
    std::vector<std::string> build;
    {
        GameWorld w;
        build = w.scenes().buildList();
    }
    int containers = 0;
    for (const std::string& scene : build) {
        SCOPED_TRACE(scene);
        GameWorld w;
        ASSERT_TRUE(w.scenes().loadSceneNow(scene));
        // Each container: shown, then poured (hidden), then back in its place.
        struct Seen {
            const Emptied* look;
            int stage = 0;  // 0 not yet shown, 1 on the table, 2 poured, 3 back
            std::string backAs;
        };
        std::map<const engine::Object*, Seen> seen;
        for (Emptied* e : w.world().findAll<Emptied>(true)) seen[&e->object()] = Seen{e, 0, ""};
        containers += int(seen.size());
        playScene(w, scene, [&] {
            for (auto& [object, s] : seen) {
                const bool on = object->activeSelf();
                if (s.stage == 3 || on == (s.stage == 1)) continue;
                if (++s.stage == 3) {
                    const engine::Object* pile = s.look->contents.get();
                    s.backAs = object->getComponent<engine::Image>()->sprite->path +
                               (pile && pile->activeSelf() ? " with its contents" : "");
                }
            }
        });
        for (auto& [object, s] : seen) {
            EXPECT_EQ(s.stage, 3) << object->path() << " was not poured and put back";
            const std::string want =
                s.look->sprite ? s.look->sprite->path : object->getComponent<engine::Image>()->sprite->path;
            EXPECT_EQ(s.backAs, want) << object->path();
        }
    }
    EXPECT_GE(containers, 4);
}

}  // namespace
