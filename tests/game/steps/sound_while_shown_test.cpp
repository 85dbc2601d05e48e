// The sound of a step's loader and pop-ins: a loop for as long as its object is shown, or a clip
// once each time it appears.
#include <gtest/gtest.h>

#include "game/menus/sound_while_shown.h"
#include "tests/game/steps/step_scene.h"

namespace {

using steptest::inactive;
using steptest::json;
using steptest::ui;

// "Canvas/Boil" loops clip 1 while shown; "Canvas/Ding" plays clip 2 once each time it appears.
class Sounds {
public:
    Sounds() {
        steptest::registerGameClasses();
        json boil = inactive(ui("Boil", 0, 0, false));
        boil["components"].push_back({{"type", "SoundWhileShown"}, {"clip", 1}});
        json ding = inactive(ui("Ding", 0, 0, false));
        ding["components"].push_back({{"type", "SoundWhileShown"}, {"clip", 2}, {"loop", false}});
        json objects = steptest::soundObjects();
        objects.push_back({{"name", "Canvas"},
                           {"components", json::array({{{"type", "Canvas"}}})},
                           {"children", json::array({boil, ding})}});
        tw.load(objects.dump());
        steptest::giveClips(tw);
        tw.seconds(0.4f);  // the settings panel links to the audio player
    }
    engine::Object& at(const std::string& path) { return steptest::objectAt(tw, path); }
    AudioManager& audio() { return tw.comp<AudioManager>("Audio"); }
    testkit::TestWorld tw;
};

TEST(SoundWhileShown, LoopsWhileShownAndLeavesALoopThatAnotherSoundTookOver) {
    for (bool takenOver : {false, true}) {
        SCOPED_TRACE(takenOver ? "taken over" : "its own loop");
        Sounds s;
        s.at("Canvas/Boil").setActive(true);
        s.tw.seconds(3);  // longer than the one-second clip: it loops
        EXPECT_EQ(steptest::playingLoop(s.tw), "loop1");
        if (takenOver) s.audio().PlayLoopSnd(0);
        s.at("Canvas/Boil").setActive(false);
        EXPECT_EQ(steptest::playingLoop(s.tw), takenOver ? "loop0" : "");
    }
}

TEST(SoundWhileShown, PlaysOnceEachTimeItAppears) {
    Sounds s;
    engine::AudioSource& special = *s.audio().specialSrc2;
    s.at("Canvas/Ding").setActive(true);
    EXPECT_TRUE(special.isPlaying());
    s.tw.seconds(1.2f);
    EXPECT_FALSE(special.isPlaying());
    EXPECT_EQ(steptest::playingLoop(s.tw), "");
    s.at("Canvas/Ding").setActive(false);
    s.at("Canvas/Ding").setActive(true);
    EXPECT_TRUE(special.isPlaying());
}

}  // namespace
