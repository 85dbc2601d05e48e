// The headless platform: no video driver needed, events reach the engine's input, frames are
// drawn off screen and saved as PNG files that read back the same.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/input/input_system.h"
#include "tests/testkit/testkit.h"

namespace {

// The default 320 x 200 differs from the 1920 x 1080 a platform has when no size is set, so a
// picture of this size shows that the options were used.
engine::sdl::SdlPlatform headless(int w = 320, int h = 200) {
    engine::sdl::SdlPlatform::Options o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.audio = false;
    return engine::sdl::SdlPlatform(o);
}

}  // namespace

TEST(SdlPlatform, HeadlessEventsReachTheWorld) {
    // Headless needs no display: hide any video driver choice from it.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    engine::sdl::SdlPlatform::Options o;
    o.headless = true;
    o.audio = false;
    engine::sdl::SdlPlatform platform(o);
    // Dropped only once the platform is built, so the constructor runs under the bad driver name
    // and later tests do not inherit it.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(platform.screenSize(), (engine::Vec2{1920, 1080}));

    testkit::TestWorld tw;
    auto& input = tw.world().system<engine::InputSystem>();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.25 * 1920 = 480 and 0.5 * 1080 =
    // 540, the pixels expected below.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
    platform.pumpEvents(tw.world());
    tw.frames(1);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), (engine::Vec2{480, 540}));

    // SDL copies an event when it is pushed, so e can be reused; the lift keeps finger 7 and its
    // position.
    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    platform.pumpEvents(tw.world());
    tw.frames(1);
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_TRUE(tw.world().quitRequested());
}

TEST(SdlPlatform, ScreenshotsReadBackAsDrawn) {
    auto platform = headless();
    std::string error;
    EXPECT_FALSE(platform.saveScreenshot(testing::TempDir() + "none.png", error));
    EXPECT_EQ(error, "no frame has been drawn");

    engine::DrawList list;
    list.clearColor = {0, 0, 1, 1};
    engine::DrawCommand r;
    r.kind = engine::DrawCommand::Kind::Rect;
    // The top left quarter of the screen: (10, 10) falls inside it, (300, 150) on the clear
    // colour.
    r.quad = {{{0, 0}, {160, 0}, {160, 100}, {0, 100}}};
    r.color = {1, 0.5f, 0, 1};
    list.commands = {r};
    platform.draw(list);
    std::string file = testing::TempDir() + "shot.png";
    ASSERT_TRUE(platform.saveScreenshot(file, error)) << error;
    auto picture = engine::sdl::readPicture(file);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // Compared without tolerance: the green of 0.5 is 127.5 of 255 and must come out as 128.
    EXPECT_EQ(picture.at(10, 10), (engine::sdl::Rgba{255, 128, 0, 255}));
    EXPECT_EQ(picture.at(300, 150), (engine::sdl::Rgba{0, 0, 255, 255}));

    // A frame exists by now, so what fails here is the path.
    EXPECT_FALSE(platform.saveScreenshot("/nonexistent/dir/shot.png", error));
    EXPECT_FALSE(error.empty());
}
