// The food carries through the dish: each step starts with what the last one made, and a container
// already poured stands back in its place emptied.
#include <algorithm>
#include <map>
#include <set>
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
    // At most two minutes of game time at 60 frames a second. The scene is checked before
    // beforeFrame is called, so the autoplay does nothing in the scene that follows. `eachFrame`
    // still runs once after the frame in which the scene changes.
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
        // This world serves only to read the build list; the list is copied out and the world is
        // gone before the first scene's own world is made.
        GameWorld w;
        build = w.scenes().buildList();
    }
    // A scene without containers passes its loop with nothing checked, so the total is counted and
    // tested at the end.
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
        // Each container starts at stage 0 whatever it looks like on loading; one that is already
        // visible moves to stage 1 on the first frame.
        for (Emptied* e : w.world().findAll<Emptied>(true)) seen[&e->object()] = Seen{e, 0, ""};
        containers += int(seen.size());
        playScene(w, scene, [&] {
            for (auto& [object, s] : seen) {
                const bool on = object->activeSelf();
                // Stages 0 and 2 wait for the object to become active, stage 1 for it to become
                // inactive; anything else leaves the stage alone. Stage 3 is final, so hiding the
                // container again later does not count.
                if (s.stage == 3 || on == (s.stage == 1)) continue;
                // The look is taken in the frame the container comes back, so later changes to it
                // do not matter.
                if (++s.stage == 3) {
                    const engine::Object* pile = s.look->contents.get();
                    // Contents still visible add a suffix that the expected path never has, so a
                    // container put back full fails even with the right sprite.
                    s.backAs = object->getComponent<engine::Image>()->sprite->path +
                               (pile && pile->activeSelf() ? " with its contents" : "");
                }
            }
        });
        for (auto& [object, s] : seen) {
            EXPECT_EQ(s.stage, 3) << object->path() << " was not poured and put back";
            // A container whose Emptied names a sprite must come back with that one. Without one
            // it is compared with its own picture, so what is really tested is that its contents
            // are hidden.
            const std::string want =
                s.look->sprite ? s.look->sprite->path : object->getComponent<engine::Image>()->sprite->path;
            EXPECT_EQ(s.backAs, want) << object->path();
        }
    }
    EXPECT_GE(containers, 4);
}

// What each picture of food along a dish shows (a plated dish shows several foods).
std::set<std::string> foodsIn(const std::string& sprite) {
    // Different pictures of the same food share a name, so chicken in the bowl matches the same
    // chicken on a plate.
    static const std::map<std::string, std::set<std::string>> foods = {
        {"sprites/food/chicken_marinated_in.svg", {"marinated chicken"}},
        {"sprites/food/chicken_leg_marinated.svg", {"marinated chicken"}},
        {"sprites/food/chicken_coated_in.svg", {"breaded chicken"}},
        {"sprites/food/chicken_breaded.svg", {"breaded chicken"}},
        {"sprites/food/noodles_in.svg", {"noodles"}},
        {"sprites/food/mixed_noodles.svg", {"noodles with vegetables"}},
        {"sprites/food/garlic_rice_in.svg", {"garlic rice"}},
        {"sprites/food/garlic_rice_bowl.svg", {"garlic rice"}},
        {"sprites/food/fried_rice_in.svg", {"fried rice"}},
        {"sprites/food/rice_mix_bowl.svg", {"fried rice"}},
        {"sprites/food/fish_masala.svg", {"fish in masala"}},
        {"sprites/food/onion_crisp_in.svg", {"crisp onions"}},
        {"sprites/food/fish_plate.svg", {"fried fish", "crisp onions"}},
        {"sprites/food/mixed_sauce.svg", {"red sauce"}},
    };
    auto it = foods.find(sprite);
    // A picture missing from the table becomes a food of its own, named by its path. It matches
    // only the same picture, and otherwise the failure message shows which path to add.
    return it == foods.end() ? std::set<std::string>{"unknown: " + sprite} : it->second;
}

std::string spriteOf(const engine::Object& o) {
    const auto* image = o.getComponent<engine::Image>();
    // Empty both for an object without an Image and for an Image without a sprite.
    return image && image->sprite ? image->sprite->path : "";
}

TEST(CarryThrough, EachStepStartsWithWhatTheLastOneMade) {
    const std::string stage = "Canvas/Play/Stage/";
    struct Link {
        std::string scene, made;  // a scene and what it made, shown as it plays
        std::string next, given;  // the scene after it and what it starts with
    } links[] = {
        {"ChakalaMix1", stage + "Bowl/Contents/Marinated", "ChakalaMix2", stage + "Items/5/Pile"},
        {"ChakalaMix2", stage + "Bowl/Contents/Coated", "ChakalaFry", stage + "1/Pile"},
        {"NoodlesStep2", "Canvas/Final/Bowl/Contents/Mixed", "NoodlesStep3", stage + "Bowl/Contents/Base"},
        {"NoodlesStep3", stage + "Bowl/Contents/Mixed", "NoodlesStep4", stage + "Props/3"},
        {"GarlicStep1", stage + "Pan/Contents/RiceIn", "GarlicFriedRiceStep2", stage + "Items/0"},
        {"GarlicFriedRiceStep2", "Canvas/Final/Bowl/Contents/Mixed", "GarlicFriedRiceStep3", stage + "Items/1"},
        {"FishMix", stage + "Plate/Q0", "FishFry", stage + "1"},
        {"FishFry", stage + "Pan/Inside/Crisp", "FishDecor", stage + "Decor/Dish"},
        {"ItalienPastaStep1", "Canvas/Final/Bowl/Contents/Mixed", "ItalienPastaStep2", stage + "SauceBowl/Sauce"},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.scene + " -> " + l.next);
        std::string made;
        {
            GameWorld w;
            ASSERT_TRUE(w.scenes().loadSceneNow(l.scene));
            playScene(w, l.scene, [&] {
                // Overwritten in every frame the object is found, so the last look counts, and it
                // stays empty if the object never showed.
                if (engine::ObjectRef o = w.world().find(l.made)) made = spriteOf(*o);
            });
        }
        // An ASSERT leaves the whole test, so the links after a failed one are not tried.
        ASSERT_NE(made, "") << l.made << " never showed";
        GameWorld w;
        ASSERT_TRUE(w.scenes().loadSceneNow(l.next));
        w.seconds(1.5f);  // the first items are on show
        engine::ObjectRef given = w.world().find(l.given);
        ASSERT_TRUE(given) << l.given << " is not on show";
        const std::set<std::string> before = foodsIn(made), after = foodsIn(spriteOf(*given));
        // The next scene may show more than was made, but not less: crisp onions may lead to a
        // plate of fried fish and crisp onions, while the reverse would fail. std::includes needs
        // sorted ranges, which std::set provides.
        EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()))
            << l.scene << " made " << *before.begin() << " (" << made << "), " << l.next << " starts with "
            << *after.begin() << " (" << spriteOf(*given) << ")";
    }
}

}  // namespace
