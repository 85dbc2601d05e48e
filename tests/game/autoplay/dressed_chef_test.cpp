// The dressed-up chef in the kitchen: it wears what the child chose in the dress-up room, and
// reacts when a step ends (it tastes when the food is ready, cheers when the step is done), then
// stands where it stood. The helper's dress-up ends with the helper cheering in its new clothes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/autoplay.h"
#include "game/dressup/dressed_chef.h"
#include "tests/game/game_world.h"

namespace {

using gametest::GameWorld;
using Reaction = DressedChef::Reaction;

// Plays `scene` by the autoplay until it moves on: the reactions of the chef at `chef`, in order.
std::vector<Reaction> reactionsWhilePlaying(GameWorld& w, const std::string& scene, const std::string& chef) {
    engine::ObjectRef cook = w.obj(chef).ref();
    const engine::Vec2 rest = cook->getComponent<engine::RectTransform>()->anchoredPosition();
    std::vector<Reaction> seen;
    float highest = rest.y;
    autoplay::Autoplay play(w.world(), autoplay::Options{});
    for (int f = 0; f < 60 * 120 && w.scenes().activeSceneName() == scene &&
                    play.beforeFrame() == autoplay::Autoplay::State::Running;
         ++f) {
        w.frames(1);
        if (!cook) break;  // the scene moved on
        Reaction now = cook->getComponent<DressedChef>()->reacting();
        if (now != Reaction::None && (seen.empty() || seen.back() != now)) seen.push_back(now);
        highest = std::max(highest, cook->getComponent<engine::RectTransform>()->anchoredPosition().y);
        if (now == Reaction::None) {
            EXPECT_EQ(cook->getComponent<engine::RectTransform>()->anchoredPosition().y, rest.y);
            EXPECT_EQ(cook->transform().localEulerAngles().z, 0);
        }
    }
    EXPECT_GT(highest, rest.y + 30) << "a cheer hops";
    return seen;
}

TEST(DressedChef, WearsTheDressUpChoicesAndReactsAtEachStepsEnd) {
    struct Case {
        std::string scene;
        std::vector<Reaction> reactions;  // in order, as the step is played
    } cases[] = {
        {"NoodlesStep2", {Reaction::Taste, Reaction::Cheer}},  // the done button, then the next
        {"NoodlesStep4", {Reaction::Taste, Reaction::Cheer}},  // the done button, then the dish
        {"GarlicStep1", {Reaction::Cheer}},                    // no done button: the next button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameWorld w;
        engine::PlayerPrefs::SetInt("Dress0DRESSUP", 3);   // the hat, item 3
        engine::PlayerPrefs::SetInt("Dress2DRESSUP", 17);  // the shirt, item 1
        ASSERT_TRUE(w.scenes().loadSceneNow(c.scene));
        w.frames(1);
        EXPECT_EQ(w.comp<engine::Image>("Canvas/Cook/Chef/Hat").sprite->path, "sprites/dressup/hat3.svg");
        EXPECT_EQ(w.comp<engine::Image>("Canvas/Cook/Chef/Shirt").sprite->path, "sprites/dressup/shirt1.svg");
        EXPECT_EQ(w.comp<engine::Image>("Canvas/Cook/Chef/Face").sprite->path, "sprites/dressup/face0.svg")
            << "a part not chosen keeps its look";

        EXPECT_EQ(reactionsWhilePlaying(w, c.scene, "Canvas/Cook"), c.reactions);
    }
}

TEST(DressedChef, TheHelperShowsOffItsNewClothesBeforeTheWayHome) {
    GameWorld w;
    ASSERT_TRUE(w.scenes().loadSceneNow("HelperDressUp"));
    EXPECT_EQ(reactionsWhilePlaying(w, "HelperDressUp", "Canvas/Helper"), std::vector<Reaction>{Reaction::Cheer});
    EXPECT_EQ(w.scenes().activeSceneName(), "Home") << "the home button after the show";
}

}  // namespace
