// The app's life on a phone, through the real event path (SDL's queue, the platform, the world):
// the background stops the game where it is, the foreground goes on, low memory drops caches;
// touches that leave the window, are cancelled or land on an overlay end cleanly.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween.h"
#include "tests/engine/input/recorder.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/testkit/testkit.h"

using engine::Vec2;
using engine::Vec3;
using Journal = std::vector<std::string>;

namespace {

engine::sdl::SdlPlatform headless(bool audio) {
    engine::sdl::SdlPlatform::Options o;
    o.headless = true;
    o.audio = audio;
    return engine::sdl::SdlPlatform(o);  // 1920 x 1080
}

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// A finger event at screen pixels of the 1920 x 1080 headless screen.
void pushFinger(Uint32 type, Vec2 pixels, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixels.x / 1920;
    e.tfinger.y = pixels.y / 1080;
    SDL_PushEvent(&e);
}

std::shared_ptr<engine::AudioClip> tone(double seconds) {
    return std::make_shared<engine::AudioClip>(
        "tone", engine::media::Pcm{44100, 1, std::vector<int16_t>(size_t(seconds * 44100), 1000)});
}

}  // namespace

TEST(AppLifecycle, BackgroundHoldsTheGameWhereItIsAndForegroundGoesOn) {
    auto platform = headless(true);
    ASSERT_NE(platform.audio(), nullptr);
    testkit::TestWorld tw;
    auto& world = tw.world();
    world.system<engine::AudioSystem>().setOutput(platform.audio());
    tw.load(R"([{"name": "Bar"}, {"name": "Music", "components": [{"type": "AudioSource", "loop": true}]}])");
    auto& music = tw.comp<engine::AudioSource>("Music");
    music.clip = tone(30);
    music.Play();
    music.Invoke("Stop", 2);  // a delayed call, due while the app is away
    engine::tween::MoveTo(tw.obj("Bar").ref(), {{"position", Vec3{4, 0, 0}}, {"time", 2.0f}});  // a loader bar
    tw.seconds(1);
    const double gameTime = world.time().time, played = music.time();
    const float barX = tw.obj("Bar").transform().position().x;
    EXPECT_NEAR(barX, 2, 0.05);

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    platform.pumpEvents(world);
    EXPECT_TRUE(world.away());
    tw.seconds(5);  // whatever a loop would ask for while away
    EXPECT_EQ(world.time().time, gameTime);
    EXPECT_EQ(tw.obj("Bar").transform().position().x, barX);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), played);
    EXPECT_FALSE(platform.audio()->running()) << "the device must not play on in the background";

    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    platform.pumpEvents(world);
    EXPECT_FALSE(world.away());
    EXPECT_TRUE(platform.audio()->running());
    EXPECT_TRUE(platform.audio()->mixer()->voice(music.mainVoice())->sounding);
    tw.seconds(0.5f);
    EXPECT_NEAR(tw.obj("Bar").transform().position().x, 3, 0.05) << "the bar goes on from where it was";
    EXPECT_NEAR(music.time(), played + 0.5, 0.02);
    EXPECT_TRUE(music.isPlaying());
    tw.seconds(0.6f);
    EXPECT_FALSE(music.isPlaying()) << "the delayed call comes a second of play later";
    world.system<engine::AudioSystem>().setOutput(nullptr);
}

TEST(AppLifecycle, LowMemoryDropsRastersAndClipSamplesThatAreMadeAgain) {
    auto platform = headless(false);
    testkit::TestWorld tw;
    engine::DrawList list;
    engine::DrawCommand d;
    d.kind = engine::DrawCommand::Kind::Sprite;
    d.sprite = tw.world().assets().sprite("sprites/ui/bar.svg");
    d.quad = {{{0, 0}, {200, 0}, {200, 200}, {0, 200}}};
    d.color = {1, 1, 1, 1};
    list.commands = {d};
    platform.draw(list);
    auto& sprites = platform.renderer().sprites();
    ASSERT_GT(sprites.stats().textures, 0u);

    // A clip made from its file and not playing: its samples go too.
    auto clip = std::make_shared<engine::AudioClip>("beep", engine::media::ClipInfo{44100, 1, 10}, [] {
        return engine::media::Pcm{44100, 1, std::vector<int16_t>(10)};
    });
    tw.world().assets().addClip("beep", clip);
    ASSERT_TRUE(clip->load());

    push(SDL_APP_LOWMEMORY);
    platform.pumpEvents(tw.world());
    EXPECT_EQ(sprites.stats().textures, 0u);
    EXPECT_FALSE(clip->samples());
    platform.draw(list);
    EXPECT_GT(sprites.stats().textures, 0u);
}

class Touch : public ::testing::Test {
protected:
    void SetUp() override {
        inputtest::registerTestClasses();
        inputtest::journal().clear();
        // An item in the middle of the screen, a button in its corner, and a closed overlay
        // panel over everything that holds its own button.
        tw.load(uitest::canvasScene(
            uitest::image("Item", 0, 0, 200, 200, R"({"type": "Recorder"})") + "," +
            uitest::image("Button", -800, 400, 200, 200, R"({"type": "Recorder"})") + "," +
            uitest::image(
                "Panel", 0, 0, 1920, 1080, "",
                R"(, "children": [)" + uitest::image("Close", 600, 300, 200, 200, R"({"type": "Recorder"})") + "]")));
        panel = tw.obj("Canvas/Panel").ref();
        panel->setActive(false);
    }
    void pump() {
        platform.pumpEvents(tw.world());
        tw.frames(1);
    }
    engine::InputSystem& input() { return tw.world().system<engine::InputSystem>(); }
    Vec2 itemCentre{960, 540};
    engine::ObjectRef panel;

    engine::sdl::SdlPlatform platform = headless(false);
    testkit::TestWorld tw;
};

TEST_F(Touch, AFingerLiftedOutsideTheWindowDropsAtItsEdge) {
    pushFinger(SDL_FINGERDOWN, itemCentre);
    pushFinger(SDL_FINGERMOTION, {1500, 540});
    pushFinger(SDL_FINGERDOWN, {100, 100}, 2);  // a second finger changes nothing
    pushFinger(SDL_FINGERMOTION, {2400, 540});
    pushFinger(SDL_FINGERUP, {2600, -200});
    pump();
    EXPECT_EQ(inputtest::journal(),
              (Journal{"Item down", "Item begin", "Item drag", "Item drag", "Item end", "Item up"}));
    const auto& events = tw.comp<inputtest::Recorder>("Canvas/Item").events;
    EXPECT_EQ(events[3].position, (Vec2{1920, 540}));
    EXPECT_EQ(events.back().position, (Vec2{1920, 0}));
    EXPECT_FALSE(input().pointerPressed());
}

TEST_F(Touch, ACancelledTouchEndsTheDragAndClicksNothing) {
    struct Case {
        const char* name;
        Uint32 cancel;  // a window event, or an app event
        Journal drag, tap;
    };
    const Case cases[] = {
        {"focus lost",
         SDL_WINDOWEVENT,
         {"Item down", "Item begin", "Item drag", "Item end", "Item up"},
         {"Button down", "Button up"}},
        {"to the background",
         SDL_APP_WILLENTERBACKGROUND,
         {"Item down", "Item begin", "Item drag", "Item end", "Item up"},
         {"Button down", "Button up"}},
    };
    auto cancel = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
        platform.pumpEvents(tw.world());
        push(SDL_APP_DIDENTERFOREGROUND);  // back again, if it went away
        pump();
    };
    for (const Case& c : cases) {
        inputtest::journal().clear();
        pushFinger(SDL_FINGERDOWN, itemCentre);
        pushFinger(SDL_FINGERMOTION, {1200, 540});
        pump();
        cancel(c.cancel);
        pushFinger(SDL_FINGERUP, {1200, 540});  // the finger's own lift comes too late to count
        pump();
        EXPECT_EQ(inputtest::journal(), c.drag) << c.name;
        EXPECT_FALSE(input().pointerPressed()) << c.name;

        inputtest::journal().clear();
        pushFinger(SDL_FINGERDOWN, {160, 140});  // on the button
        pump();
        cancel(c.cancel);
        EXPECT_EQ(inputtest::journal(), c.tap) << c.name << ": a cancelled tap is no click";
    }
}

TEST_F(Touch, ATouchOnAnItemUnderAnOpenOverlayReachesOnlyTheOverlay) {
    panel->setActive(true);
    pushFinger(SDL_FINGERDOWN, itemCentre);
    pushFinger(SDL_FINGERMOTION, {1400, 540});
    pushFinger(SDL_FINGERUP, {1400, 540});
    pump();
    EXPECT_EQ(inputtest::journal(), Journal{});
    EXPECT_FALSE(input().pointerPressed());

    // Opened while a drag runs: the drag still ends where the finger lifts.
    panel->setActive(false);
    pushFinger(SDL_FINGERDOWN, itemCentre);
    pushFinger(SDL_FINGERMOTION, {1200, 540});
    pump();
    panel->setActive(true);
    pushFinger(SDL_FINGERMOTION, {1300, 540});
    pushFinger(SDL_FINGERUP, {1300, 540});
    pump();
    EXPECT_EQ(inputtest::journal(),
              (Journal{"Item down", "Item begin", "Item drag", "Item drag", "Item end", "Item up"}));
    EXPECT_FALSE(input().pointerPressed());
}
