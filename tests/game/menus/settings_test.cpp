/*
 * Builds small menu scenes from JSON, steps game time through them, and checks what the settings
 * panel, the audio player and the slider panel then show, play and store. Volumes travel from the
 * stored preferences to the audio sources when a scene starts, and from a pressed button or moved
 * slider back to both. The settings panel reaches the audio player through a link made 0.3 s after
 * the first frame, so tests that use it wait 0.4 s first. Other waits are chosen to fall just
 * before or just after the end of a spin, a fade or a clip.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/anim/animator.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/menus/audio_control.h"
#include "game/menus/parents_corner.h"
#include "game/toolkit/custom_drag.h"
#include "tests/game/menus/menus_fixture.h"

using engine::PlayerPrefs;
using menus_test::MenusWorld;

namespace {

// The real settings panel over the test audio player, linked (0.3 s after the first frame).
struct Panel : MenusWorld {
    // `extra` is pasted straight after the audio player's object, so unless it is empty it must
    // begin with a comma. With `link` false no time passes here, which lets a test look at the
    // panel before it knows the audio player.
    explicit Panel(bool link = true, const std::string& extra = "") {
        load(R"([{"template": "SettingsPanel"}, )" + audioPlayer() + extra + "]");
        if (link) seconds(0.4f);
    }
    void openParents() { comp<ParentsCorner>("SettingPanel").Open(); }  // as a passed gate does
    // The music and sound buttons are on the parents' screen.
    const engine::SpritePtr& shown(const std::string& button) {
        return comp<engine::Image>("SettingPanel/Parents/Panel/" + button).sprite;
    }
    // Opens the button bar and waits for the spin to end.
    void openBar() {
        click("SettingPanel/SettingsBtn");
        seconds(0.8f);
    }
};

}  // namespace

TEST(SettingsPanel, AnEmptyStoreShowsEverythingOn) {
    Panel p(true, R"(, {"name": "Vibrate", "components": [{"type": "Toggle"}]},
                     {"name": "Tutor", "components": [{"type": "Toggle"}]})");
    auto& s = p.settings();
    // The two toggles are objects added by this test, not parts of the template, so they are wired
    // by hand. VolumeControl is then called with them in place, before their state is checked.
    s.VibrateToggle = &p.comp<engine::Toggle>("Vibrate");
    s.TutorialToggle = &p.comp<engine::Toggle>("Tutor");
    s.VolumeControl();
    p.openParents();
    EXPECT_EQ(SettingsManager::Instance.get(), &s);
    ASSERT_TRUE(s.audioMngr);
    // These flags are true when a channel is silenced, despite their names: false here means that
    // music and effects are heard.
    EXPECT_FALSE(s.BGmOn);
    EXPECT_FALSE(s.SFXOn);
    // The sprites come in pairs, the on picture before the off one: 0 and 1 for music, 2 and 3 for
    // sound.
    EXPECT_EQ(p.shown("Music"), s.btnSprs[0]);
    EXPECT_EQ(p.shown("Sound"), s.btnSprs[2]);
    EXPECT_TRUE(s.VibrateToggle->isOn());
    EXPECT_TRUE(s.TutorialToggle->isOn());
    EXPECT_FLOAT_EQ(p.audio().bgmSrc->volume, 1);
    EXPECT_FLOAT_EQ(p.audio().dropSrc->volume, 1);

    // The toggle was declared without an onValueChanged listener, so changing it stores nothing by
    // itself and the panel's handler is called by hand.
    s.VibrateToggle->setIsOn(false);
    s.vibrateToggleControl();
    // The default of 1 is the opposite of the expected value, so a key that was never written
    // fails the check.
    EXPECT_EQ(PlayerPrefs::GetInt("Vibrate", 1), 0);
}

TEST(SettingsPanel, EachOnOffButtonStoresZeroThenOneAndItsSourcesFollow) {
    struct Case {
        const char* button;
        const char* key;
        int onSprite, offSprite;
        // The volume and the flag are read through functions because they belong to a panel that
        // is built later, one for each case, and are read again after each click.
        std::function<float(AudioManager&)> volume;
        std::function<bool(SettingsManager&)> off;
    } cases[] = {
        {"Music", "BGMVolume", 0, 1, [](AudioManager& a) { return a.bgmSrc->volume; },
         [](SettingsManager& s) { return s.BGmOn; }},
        {"Sound", "SoundVolume", 2, 3, [](AudioManager& a) { return a.LoopSnd->volume; },
         [](SettingsManager& s) { return s.SFXOn; }},
    };
    for (auto& c : cases) {
        Panel p;
        p.openParents();
        auto& s = p.settings();
        std::string path = std::string("SettingPanel/Parents/Panel/") + c.button;

        p.click(path);
        // A missing key would read as -1, which tells "stored as zero" apart from "not stored".
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1), 0) << c.button;
        EXPECT_FLOAT_EQ(c.volume(p.audio()), 0) << c.button;
        EXPECT_EQ(p.shown(c.button), s.btnSprs[c.offSprite]);
        EXPECT_TRUE(c.off(s));

        p.click(path);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1), 1) << c.button;
        EXPECT_FLOAT_EQ(c.volume(p.audio()), 1) << c.button;
        EXPECT_EQ(p.shown(c.button), s.btnSprs[c.onSprite]);
        EXPECT_FALSE(c.off(s));
    }
}

TEST(SettingsPanel, StoredSilenceMutesEveryEffectSourceButNotTheMusic) {
    MenusWorld w;
    // Stored before the scene is loaded, so the setting is already there when the panel and the
    // player start.
    PlayerPrefs::SetFloat("SoundVolume", 0);
    w.load(R"([{"template": "SettingsPanel"}, )" + MenusWorld::audioPlayer() + "]");
    w.seconds(0.4f);
    auto& audio = w.audio();
    // The source's name is added to the message because the loop would otherwise not tell which
    // one was still audible.
    for (auto& source : audio.effectSources()) EXPECT_FLOAT_EQ(source->volume, 0) << source->name();
    EXPECT_FLOAT_EQ(audio.bgmSrc->volume, 1);
    EXPECT_TRUE(w.settings().SFXOn);
    // Read through soundBtn instead of a click path, since this test never opens the parents'
    // screen. Sprite 3 is the off picture for sound.
    EXPECT_EQ(w.settings().soundBtn->getComponent<engine::Image>()->sprite, w.settings().btnSprs[3]);
}

TEST(SettingsPanel, BeforeItsLinkThePanelPlaysAndStoresNothing) {
    Panel p(false);
    // One frame is well short of the 0.3 s link delay, so the panel is awake but has no audio
    // player yet.
    p.frames(1);
    auto& s = p.settings();
    EXPECT_FALSE(s.audioMngr);
    // Both calls must tolerate the empty link: no key is written, the flag keeps its value and no
    // source starts.
    s.BGMVolumeControl();
    s.DropSnd();
    EXPECT_FALSE(PlayerPrefs::HasKey("BGMVolume"));
    EXPECT_FALSE(s.BGmOn);
    EXPECT_FALSE(p.audio().dropSrc->isPlaying());
    // Together with the frame already stepped this passes the link delay, and the same DropSnd
    // call that did nothing before is now heard.
    p.seconds(0.3f);
    EXPECT_TRUE(s.audioMngr);
    s.DropSnd();
    EXPECT_TRUE(p.audio().dropSrc->isPlaying());
}

TEST(SettingsPanel, ATapOnTheDimmedSceneClosesTheOpenBarButNotWhileItTurns) {
    Panel p;
    auto& s = p.settings();
    p.click("SettingPanel/SettingsBtn");
    p.click("SettingPanel/Mask");  // still unrolling: the tap does nothing
    EXPECT_TRUE(s.isSettingsOpen);
    // Longer than the 0.8 s spin, so the next tap on the mask is accepted.
    p.seconds(0.9f);
    p.click("SettingPanel/Mask");
    EXPECT_FALSE(s.isSettingsOpen);
    EXPECT_EQ(p.comp<engine::Animator>("SettingPanel/Bar").currentState(), "SettingsAnimOut");
    // Closing spins the button as well, and the mask is put away when that spin ends, so another
    // full wait is needed.
    p.seconds(0.9f);
    EXPECT_FALSE(p.any("Mask")->activeSelf());
}

TEST(SettingsPanel, TheSettingsButtonSpinsForEightTenthsAndCannotBePressedMeanwhile) {
    Panel p;
    auto& s = p.settings();
    auto& button = p.comp<engine::Button>("SettingPanel/SettingsBtn");
    auto& bar = p.comp<engine::Animator>("SettingPanel/Bar");

    p.click("SettingPanel/SettingsBtn");
    EXPECT_TRUE(s.isSettingsOpen);
    EXPECT_TRUE(s.isRotating);
    EXPECT_FALSE(button.enabled());
    EXPECT_EQ(bar.currentState(), "Btns");
    EXPECT_TRUE(p.obj("SettingPanel/Mask").activeSelf());
    EXPECT_TRUE(p.audio().settingClickSrc->isPlaying());
    float before = p.obj("SettingPanel/SettingsBtn").transform().localEulerAngles().z;
    p.frames(10);
    float turned = p.obj("SettingPanel/SettingsBtn").transform().localEulerAngles().z - before;
    // Ten frames at -5 degrees make -50. std::fmod keeps the sign of its first argument, so 720 is
    // added first: 670 modulo 360 is 310. A reading that has wrapped round to +310 gives 1030,
    // which also leaves 310.
    EXPECT_NEAR(std::fmod(turned + 720.0f, 360.0f), 310.0f, 0.1f);  // -5 degrees a frame: clockwise

    p.click("SettingPanel/SettingsBtn");  // still spinning: no effect
    EXPECT_TRUE(s.isSettingsOpen);
    // The ten frames and the clicks have already used part of the 0.8 s, so 0.6 s more is enough
    // to end the spin.
    p.seconds(0.6f);
    EXPECT_FALSE(s.isRotating);
    EXPECT_TRUE(button.enabled());

    p.click("SettingPanel/SettingsBtn");  // closes
    EXPECT_FALSE(s.isSettingsOpen);
    EXPECT_EQ(bar.currentState(), "SettingsAnimOut");
    EXPECT_FLOAT_EQ(s.rotSpeed, 5);
    // 0.7 s is still inside the closing spin and the further 0.15 s passes its end at 0.8 s, so
    // the two checks enclose the moment when the mask goes.
    p.seconds(0.7f);
    EXPECT_TRUE(p.any("Mask")->activeSelf());  // the backdrop stays until the spin ends
    p.seconds(0.15f);
    EXPECT_FALSE(p.any("Mask")->activeSelf());
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(p.log().errors().empty()) << p.log().errors().front();
}

TEST(AudioPlayer, StopSoundsLeavesTheMusicLoopAndFixedEffectsPlaying) {
    Panel p;
    auto& a = p.audio();
    std::vector<AudioManager::Source> all = a.effectSources();
    all.push_back(a.bgmSrc);
    // Started directly on the sources, so that each one is playing beforehand and a silent one
    // afterwards must have been stopped.
    for (auto& s : all) s->Play();
    p.frames(1);
    // Through the drag record too: its onDisable stops the settings' sounds.
    auto& handler = p.world().find("SettingPanel")->addComponent<CustomDragHandler>();
    // The callbacks are called directly, so no drag has to be acted out to reach the stop.
    handler.onEnable();
    handler.onDisable();
    // Both outcomes are listed source by source: the click, particle and special sources are cut
    // off, the other effects and the music are not. A new source needs a decision about which
    // group it joins.
    struct Case {
        AudioManager::Source source;
        bool playing;
    } cases[] = {
        {a.bgmSrc, true},        {a.LoopSnd, true},        {a.settingClickSrc, true}, {a.revealSrc, true},
        {a.dropSrc, true},       {a.levelFinishSrc, true}, {a.btnClickSrc, false},    {a.particleSrc1, false},
        {a.particleSrc2, false}, {a.specialSrc1, false},   {a.specialSrc2, false},
    };
    for (auto& c : cases) EXPECT_EQ(c.source->isPlaying(), c.playing) << c.source->name();
}

TEST(AudioPlayer, PlayAtOnceWaitsForSpecialSourceOneButPlayAtOnceOneDoesNot) {
    Panel p;
    auto& s = p.settings();
    auto& a = p.audio();
    s.PlayAtOnce(1);  // the short clip
    // Dropped, because special source one is still busy with the first call; this leaves one
    // one-shot there, while the two PlayAtOnce1 calls overlap on source two.
    s.PlayAtOnce(1);
    s.PlayAtOnce1(1);
    s.PlayAtOnce1(1);
    EXPECT_EQ(a.specialSrc1->oneShots().size(), 1u);
    EXPECT_EQ(a.specialSrc2->oneShots().size(), 2u);
    p.seconds(0.3f);  // the clip has ended
    // The refused call was not queued either: once the clip has ended the source is silent, and a
    // new call is accepted.
    EXPECT_FALSE(a.specialSrc1->isPlaying());
    s.PlayAtOnce(1);
    EXPECT_TRUE(a.specialSrc1->isPlaying());
}

TEST(AudioPlayer, TheMusicDucksGentlyUnderALoopAndComesBack) {
    Panel p;
    auto& a = p.audio();
    a.PlayLoopSnd(0);
    // Early in the fade, so the volume must lie strictly between full and ducked. A jump straight
    // to kDuck would fail the second check.
    p.seconds(0.1f);
    EXPECT_LT(a.bgmSrc->volume, 1);
    EXPECT_GT(a.bgmSrc->volume, AudioManager::kDuck);  // no sudden drop
    p.seconds(0.5f);
    EXPECT_FLOAT_EQ(a.bgmSrc->volume, AudioManager::kDuck);
    // The music setting still rules: half volume ducks to half of that.
    a.BGMvolume = 0.5f;
    // No time is stepped before the next check: a changed setting applies at once, multiplied by
    // the duck factor, and is not faded in.
    a.BGMVolumeControl();
    EXPECT_FLOAT_EQ(a.bgmSrc->volume, 0.5f * AudioManager::kDuck);
    a.StopLoopSnd();
    p.seconds(0.5f);
    EXPECT_FLOAT_EQ(a.bgmSrc->volume, 0.5f);
    // A muted loop is not heard, so the music stays up.
    a.SoundControl(1);
    a.PlayLoopSnd(0);
    p.seconds(0.5f);
    EXPECT_FLOAT_EQ(a.bgmSrc->volume, 0.5f);
}

TEST(AudioPlayer, ChangeBGMRestartsTheTrackLoopingFromItsBeginning) {
    Panel p;
    auto& a = p.audio();
    p.settings().ChangeBGM(2);
    EXPECT_EQ(a.bgmSrc->clip->name, "clip/bgm2");
    EXPECT_TRUE(a.bgmSrc->loop);
    p.seconds(1);
    EXPECT_NEAR(a.bgmSrc->time(), 1.0, 0.05);
    // Asking for the track that is already playing is not ignored: after one frame the position is
    // near zero again instead of about one second.
    p.settings().ChangeBGM(2);
    p.frames(1);
    EXPECT_LT(a.bgmSrc->time(), 0.05);
}

// Music is rendered on demand: only the playing track and the one likely next are held, the
// next made ahead when there is a device; none is made without one.
TEST(AudioPlayer, HoldsThePlayingTrackAndTheNextOneOnly) {
    // A device that does nothing with the voices. Being attached is enough to make the audio
    // system count as having an output, which is what the two passes compare.
    struct Output : engine::AudioOutput {
        void mirror(const std::vector<engine::Voice>&) override {}
    };
    for (bool device : {false, true}) {
        SCOPED_TRACE(device ? "with a device" : "without one");
        std::vector<int> makes(6, 0);  // outlives the clips and their makes
        Panel p;
        auto& a = p.audio();
        Output output;
        if (device) p.world().system<engine::AudioSystem>().setOutput(&output);
        // The real tracks give way to six tiny ones that count their makes. Index 5, the last,
        // takes the place of the front-end theme.
        a.BGMClips.clear();
        for (int i = 0; i < 6; ++i)
            a.BGMClips.push_back(std::make_shared<engine::AudioClip>(
                "track" + std::to_string(i), engine::media::ClipInfo{1000, 2, 1000}, [&makes, i] {
                    ++makes[i];
                    return engine::media::Pcm{1000, 2, std::vector<int16_t>(2000)};
                }));
        using V = std::vector<int>;
        // The tracks holding samples, given those that should: their background makes are waited for.
        auto held = [&](const V& expected) {
            // Makes run in the background, so each expected track gets up to 2000 waits of 1 ms
            // and the wait ends as soon as its samples appear. Without a device the list is empty
            // and nothing is waited for.
            for (int i : expected)
                for (int wait = 0; wait < 2000 && !a.BGMClips[size_t(i)]->samples(); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            V out;
            // Looks at the whole list and not just the expected tracks, so a track that should
            // have been let go shows up too. The result is in rising order, and expected lists
            // must be written that way.
            for (int i = 0; i < 6; ++i)
                if (a.BGMClips[size_t(i)]->samples()) out.push_back(i);
            return out;
        };
        // Nothing has played before the theme, so there is no likely next track and only the theme
        // itself is held.
        a.ChangeBGM(5);
        EXPECT_EQ(held(device ? V{5} : V{}), device ? V{5} : V{});
        a.ChangeBGM(0);  // a dish: the front-end theme comes next
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(held(device ? (V{0, 5}) : V{}), device ? (V{0, 5}) : V{});
        a.ChangeBGM(5);
        a.ChangeBGM(5);  // the menu after the home screen: the dish's track stays the likely next
        EXPECT_EQ(held(device ? (V{0, 5}) : V{}), device ? (V{0, 5}) : V{});
        a.ChangeBGM(2);  // another dish: the first one's track goes
        EXPECT_EQ(held(device ? (V{2, 5}) : V{}), device ? (V{2, 5}) : V{});
        a.ChangeBGM(5);
        EXPECT_EQ(held(device ? (V{2, 5}) : V{}), device ? (V{2, 5}) : V{});
        // Track 5 has been asked for four times by now but was made once, as it stayed held
        // throughout; tracks 0 and 2 were made once each, and 1, 3 and 4 never.
        EXPECT_EQ(makes, device ? (V{1, 0, 1, 0, 0, 1}) : V(6, 0)) << "a held track is never made twice";
        // Track 0 was let go when track 2 started, so coming back to it costs a second make.
        a.ChangeBGM(0);
        EXPECT_EQ(held(device ? (V{0, 5}) : V{}), device ? (V{0, 5}) : V{});
        EXPECT_EQ(makes[0], device ? 2 : 0) << "a track let go is made again";
        // `output` is declared after the panel and so destroyed before it. Detaching it here keeps
        // the audio system from holding a pointer to a dead object while the world is torn down.
        p.world().system<engine::AudioSystem>().setOutput(nullptr);
    }
}

TEST(AudioPlayer, AnIndexOutsideItsListLogsOneLineAndPlaysNothing) {
    struct Case {
        const char* what;
        std::function<void(AudioManager&)> call;
        std::function<AudioManager::Source(AudioManager&)> source;
    } cases[] = {
        {"ChangeBGM past the front-end theme", [](AudioManager& a) { a.ChangeBGM(MenusWorld::homeTrack() + 1); },
         [](AudioManager& a) { return a.bgmSrc; }},
        {"PlayLoopSnd(-1)", [](AudioManager& a) { a.PlayLoopSnd(-1); }, [](AudioManager& a) { return a.LoopSnd; }},
        {"PlayAtOnce(3)", [](AudioManager& a) { a.PlayAtOnce(3); }, [](AudioManager& a) { return a.specialSrc1; }},
        {"PlayBtnClickSnd(9)", [](AudioManager& a) { a.PlayBtnClickSnd(9); },
         [](AudioManager& a) { return a.btnClickSrc; }},
        {"PlayParticle2Snd(2)", [](AudioManager& a) { a.PlayParticle2Snd(2); },
         [](AudioManager& a) { return a.particleSrc2; }},
    };
    for (auto& c : cases) {
        Panel p;
        // Cleared after the scene has started, so the count below sees only what the bad call
        // logs.
        p.log().clear();
        auto& a = p.audio();
        c.call(a);
        p.frames(1);
        EXPECT_FALSE(c.source(a)->isPlaying()) << c.what;
        EXPECT_EQ(p.log().count("nothing plays"), 1) << c.what;
    }
}

TEST(AudioPlayer, TheAudioPlayerOfALaterSceneRemovesItselfAndTheMusicPlaysOn) {
    MenusWorld w;
    w.load("[" + MenusWorld::audioPlayer() + "]", "First");
    // The address is kept to prove later that the surviving player is this very object and not an
    // equal one from the second scene.
    AudioManager* first = &w.audio();
    first->ChangeBGM(3);
    w.seconds(1);
    w.load("[" + MenusWorld::audioPlayer() + "]", "Second");
    w.frames(1);
    ASSERT_EQ(w.world().findAllWithTag("Audio").size(), 1u);
    EXPECT_EQ(&w.audio(), first);
    EXPECT_EQ(first->bgmSrc->clip->name, "clip/bgm3");
    EXPECT_TRUE(first->bgmSrc->isPlaying());
    // One second was played in the first scene and the frame after the load adds to it. A
    // restarted track would read close to zero.
    EXPECT_GT(first->bgmSrc->time(), 1.0);  // not restarted
}

// The stored volumes reach the sources as the player wakes: the first voices the sound device is
// handed already carry them, in a scene without the panel (the first scene) as in one with it.
TEST(AudioPlayer, StoredVolumesApplyFromTheFirstFrameWithOrWithoutThePanel) {
    struct Case {
        float music, sound;
        bool panel;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{0, 1, false}, Case{1, 0, false}, Case{0, 0, true}, Case{0.5f, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound << ", panel " << c.panel);
        MenusWorld w;
        PlayerPrefs::SetFloat("BGMVolume", c.music);
        PlayerPrefs::SetFloat("SoundVolume", c.sound);
        w.load(std::string("[") + (c.panel ? R"({"template": "SettingsPanel"}, )" : "") +
               MenusWorld::audioPlayer("Audio", true) + "]");
        // A single frame, far less than the panel's link delay, so the volumes cannot have come
        // through the panel even in the cases that have one.
        w.frames(1);
        AudioManager& a = w.audio();
        const auto& voices = w.world().system<engine::AudioSystem>().voices();
        const auto music = std::find_if(voices.begin(), voices.end(),
                                        [&](const engine::Voice& v) { return v.id == a.bgmSrc->mainVoice(); });
        // Needed before the iterator is read below. It also holds for a stored volume of 0: silent
        // music still has a voice.
        ASSERT_NE(music, voices.end()) << "the music plays from the first frame";
        EXPECT_FLOAT_EQ(music->volume, c.music);
        for (const auto& s : a.effectSources()) EXPECT_FLOAT_EQ(s->volume, c.sound) << s->object().name();
    }
}

TEST(AudioPlayer, TheMuteSwitchesFlipOnlyForANonZeroArgument) {
    Panel p;
    auto& a = p.audio();
    // The result tells whether the channel is audible after the call. Zero changes nothing, so it
    // serves to ask for the state.
    EXPECT_TRUE(a.BGMControl(0));
    EXPECT_FALSE(a.bgmSrc->mute);
    EXPECT_FALSE(a.BGMControl(1));
    EXPECT_TRUE(a.bgmSrc->mute);
    EXPECT_FALSE(a.SoundControl(5));
    for (auto& s : a.effectSources()) EXPECT_TRUE(s->mute) << s->name();
    // Flipping the effects leaves the music's own mute alone.
    EXPECT_TRUE(a.bgmSrc->mute);
    // Negative numbers flip as well, so this second flip makes the effects audible again.
    EXPECT_TRUE(a.SoundControl(-1));
    EXPECT_FALSE(a.LoopSnd->mute);
}

TEST(Navigation, HomeMenuAndRestartLoadByNameAndTheClickCarriesOver) {
    struct Case {
        std::function<void(SettingsManager&)> press;
        const char* scene;
    } cases[] = {
        {[](SettingsManager& s) { s.GotoHome(7); }, "Home"},
        {[](SettingsManager& s) { s.GotoHome(0); }, "Home"},
        {[](SettingsManager& s) { s.GotoMenu(3); }, "Menu"},
        {[](SettingsManager& s) { s.GotoRestart(); }, "Step"},
    };
    for (auto& c : cases) {
        MenusWorld w;
        w.addScene("Home", R"([{"name": "HomeRoot"}])");
        w.addScene("Menu", R"([{"name": "MenuRoot"}])");
        w.load(R"([{"template": "SettingsPanel"}, )" + MenusWorld::audioPlayer() + "]", "Step");
        w.seconds(0.4f);
        SettingsManager* before = &w.settings();
        before->SettingsControl();  // some state that a restart forgets
        c.press(*before);
        // The press only asks for the scene; the change happens in the next frame, so code that
        // runs after the press still sees the old scene.
        EXPECT_EQ(w.scenes().activeSceneName(), "Step");  // after the frame
        w.frames(1);
        EXPECT_EQ(w.scenes().activeSceneName(), c.scene);
        // The click was started in the scene that has gone, so it can still be heard only because
        // the audio player outlives the load.
        EXPECT_TRUE(w.audio().btnClickSrc->isPlaying());
        if (std::string(c.scene) == "Step") {
            // A restart builds the panel anew: the bar opened before the press is closed again.
            EXPECT_FALSE(w.settings().isSettingsOpen);
        }
    }
}

namespace {

// The second panel: two sliders over AudioControl's sources, stored under "MUSICVOL" and "SFXVOL".
struct SliderPanel : MenusWorld {
    // `stored` writes the settings the scene starts with.
    explicit SliderPanel(const std::function<void()>& stored = {}) {
        // Runs before the load, because the scene reads its volumes as it starts. An empty
        // function means that nothing is stored.
        if (stored) stored();
        std::string sources;
        for (const char* s : {"BGM", "PlaySound", "PlayLoop", "BtnClick"})
            sources += std::string(sources.empty() ? "" : ", ") + R"({"name": ")" + s +
                       R"(", "components": [{"type": "AudioSource", "clip": "clip/long"}]})";
        // Each slider passes its own path to the panel's handler: "Music" calls AdjustMusicVolume
        // with "Panel/Music". The name must therefore match the path that the panel is given for
        // that slider.
        const auto slider = [](const char* name, const char* method) {
            return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Slider", "onValueChanged": [
                {"target": "Panel", "component": "SettingPanel", "method": ")" +
                   method + R"(", "arg": "Panel/)" + name + R"("}]}]})";
        };
        load(R"([{"name": "Control", "components": [{"type": "AudioControl", "BGM": "Control/BGM",
                    "PlaySound": "Control/PlaySound", "PlayLoop": "Control/PlayLoop", "BtnClick": "Control/BtnClick"}],
                  "children": [)" +
             sources + R"(]},
                 {"name": "Panel", "components": [{"type": "SettingPanel", "MusicSlider": "Panel/Music",
                    "SfxSlider": "Panel/Sfx"}], "children": [)" +
             slider("Music", "AdjustMusicVolume") + ", " + slider("Sfx", "AdjustSfxVolume") + "]}]");
        frames(1);
    }
    float volume(const std::string& source) { return comp<engine::AudioSource>("Control/" + source).volume; }
    engine::Slider& slider(const std::string& name) { return comp<engine::Slider>("Panel/" + name); }
};

}  // namespace

TEST(SliderSettings, StoredVolumesReachTheSlidersAndSourcesAndMovingASliderStoresIt) {
    SliderPanel p([] {
        PlayerPrefs::SetFloat("MUSICVOL", 0.25f);
        PlayerPrefs::SetFloat("SFXVOL", 0.5f);
    });
    EXPECT_FLOAT_EQ(p.slider("Music").value(), 0.25f);
    EXPECT_FLOAT_EQ(p.slider("Sfx").value(), 0.5f);
    EXPECT_FLOAT_EQ(p.volume("BGM"), 0.25f);
    for (const char* s : {"PlaySound", "PlayLoop", "BtnClick"}) EXPECT_FLOAT_EQ(p.volume(s), 0.5f) << s;

    // Setting the value fires onValueChanged, so storing and applying both happen through the
    // wired handler without a direct call.
    p.slider("Music").setValue(0.75f);
    p.slider("Sfx").setValue(0.1f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MUSICVOL"), 0.75f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFXVOL"), 0.1f);
    EXPECT_FLOAT_EQ(p.volume("BGM"), 0.75f);
    EXPECT_FLOAT_EQ(p.volume("BtnClick"), 0.1f);
    EXPECT_FLOAT_EQ(p.volume("PlaySound"), 0.1f);
}

TEST(SliderSettings, AnEmptyStoreShowsBothSlidersFull) {
    SliderPanel p;
    // With no stored key both volumes fall back to full, not to zero.
    EXPECT_FLOAT_EQ(p.slider("Music").value(), 1.0f);
    EXPECT_FLOAT_EQ(p.slider("Sfx").value(), 1.0f);
    EXPECT_FLOAT_EQ(p.volume("BGM"), 1.0f);
}
