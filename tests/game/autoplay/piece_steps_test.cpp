// The autoplay plays the pan frying and fish steps to their next button, the fried and mixed
// pieces too, whose hand starts at the pan or bowl rather than at the piece to drag.
#include <gtest/gtest.h>

#include "game/autoplay/autoplay.h"
#include "game/menus/audio_manager.h"
#include "tests/game/game_world.h"
#include "tests/game/steps/piece_scenes.h"
#include "tests/testkit/testkit.h"

namespace {

using autoplay::Autoplay;

TEST(AutoplaySteps, PlaysEachPieceStepToItsNextButton) {
    struct Case {
        const char* name;
        steptest::json scene;
        float seconds;  // of game time, with room to spare
    } cases[] = {
        {"ChakalaFry", steptest::chakalaFryScene(), 15},
        {"FishFry", steptest::fishFryScene(), 20},
        {"FishMix", steptest::fishMixScene(), 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steptest::registerGameClasses();
        testkit::TestWorld tw;
        tw.load(c.scene.dump());
        Autoplay play(tw.world(), {});
        int frames = 0;
        while (!tw.world().find("Canvas/Next") && frames < c.seconds * 60) {
            ASSERT_EQ(play.beforeFrame(), Autoplay::State::Running) << play.message();
            tw.frames(1);
            ++frames;
        }
        EXPECT_TRUE(tw.world().find("Canvas/Next")) << "no next button after " << c.seconds << " s";
        EXPECT_TRUE(tw.log().errors().empty());
    }
}

}  // namespace

namespace {

// The fish fry scene ends with a mixing step (crisp onions stirred in the pan); in the scene named
// "FishFry" its mixing plays the frying sizzle, where every other scene plays the mixing sound.
TEST(AutoplaySteps, TheFishFrysStirringSizzles) {
    gametest::GameWorld tw;
    ASSERT_TRUE(tw.scenes().loadSceneNow("FishFry"));
    Autoplay play(tw.world(), {});
    engine::ObjectRef crisp;
    for (int frame = 0; frame < 60 * 60 && !crisp; ++frame) {
        ASSERT_EQ(play.beforeFrame(), Autoplay::State::Running) << play.message();
        tw.frames(1);
        crisp = tw.world().find("Canvas/Play/Stage/Pan/Inside/Crisp");
    }
    ASSERT_TRUE(crisp) << "the stirring never started";
    AudioManager* audio = tw.world().findFirst<AudioManager>();
    ASSERT_TRUE(audio && audio->LoopSnd->isPlaying());
    EXPECT_EQ(audio->LoopSnd->clip, audio->clips.at(2));
    EXPECT_EQ(audio->clips.at(2)->name, "sounds/sizzle.sfx");
}

}  // namespace
