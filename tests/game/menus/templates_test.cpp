// The shipped templates, together in one scene as a game scene places them.
#include "engine/input/input_system.h"
#include "game/menus/exit_panel.h"
#include "tests/game/menus/menus_fixture.h"

using menus_test::MenusWorld;

TEST(Templates, TheFurnitureOfAGameSceneBuildsLinksAndPlays) {
    const uint64_t made = engine::AudioClip::makes();
    MenusWorld w;
    w.load(R"([{"template": "SettingsPanel"}, {"template": "AudioPlayer"}, {"template": "ExitDialog"},
               {"template": "FlowerParticles"}])");
    w.seconds(0.4f);
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();

    auto& audio = w.audio();
    EXPECT_EQ(w.settings().audioMngr.get(), &audio);
    // The tracks of the dish list: one per dish, the front-end theme after them.
    EXPECT_EQ(audio.BGMClips.size(), dishList(w.world()).musicTracks().size());
    EXPECT_EQ(audio.clips.size(), 24u);
    EXPECT_EQ(audio.particleClips.size(), 4u);
    for (const auto& list : {audio.BGMClips, audio.clips, audio.particleClips})
        for (const auto& clip : list) {
            if (!clip) continue;                            // a reserved slot may be empty
            EXPECT_GT(clip->length(), 0.02) << clip->name;  // known from the file, not empty
        }
    EXPECT_EQ(audio.clips[14]->name, "sounds/oven.sfx");
    EXPECT_EQ(audio.clips[0]->name, "sounds/pour.sfx");  // the step scenes' loop index 0
    // The home track plays by itself before any scene asks for one.
    EXPECT_TRUE(audio.bgmSrc->isPlaying());
    EXPECT_EQ(audio.bgmSrc->clip, audio.BGMClips[size_t(MenusWorld::homeTrack())]);
    EXPECT_EQ(engine::AudioClip::makes(), made) << "with no sound device nothing is rendered";

    // The settings bar is closed: its buttons take no touches until it opens.
    auto& input = w.world().system<engine::InputSystem>();
    EXPECT_NE(input.hitTest(w.screenOf("SettingPanel/Bar/Home")).get(), &w.obj("SettingPanel/Bar/Home"));
    w.click("SettingPanel/SettingsBtn");
    w.seconds(0.8f);
    for (const char* b : {"Home", "Menu", "Restart", "GrownUps"}) {
        std::string path = std::string("SettingPanel/Bar/") + b;
        EXPECT_EQ(input.hitTest(w.screenOf(path)).get(), &w.obj(path)) << b;
    }

    // The dialog opens over everything.
    w.backKey();
    w.seconds(0.5f);
    EXPECT_EQ(input.hitTest(w.screenOf("ExitDialog/Panel/No")).get(), &w.obj("ExitDialog/Panel/No"));
    EXPECT_EQ(input.hitTest(w.screenOf("SettingPanel/SettingsBtn")).get(), &w.obj("ExitDialog/Blocker"));
}
