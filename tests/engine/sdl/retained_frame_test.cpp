// The window's kept frame: a still screen draws and presents nothing; a pulsing button redraws
// only its own rectangle, and the picture is the very one a whole draw gives.
#include "engine/backend/sdl/retained_frame.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_draw.h"
#include "tests/testkit/scoped_env.h"
#include "tests/testkit/testkit.h"

namespace {

// The home screen's background stretched over the screen (its raster is drawn scaled), a button
// and a label.
const char* kScreen = R"([
  {"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "components": [{"type": "Image", "sprite": "sprites/backgrounds/bg_home.svg"}]},
    {"name": "Play", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [212, 212]},
     "components": [{"type": "Image", "sprite": "sprites/ui/btn_play.svg"}, {"type": "Button"}]},
    {"name": "Label", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [600, 120]},
     "components": [{"type": "Text", "text": "Cookling", "fontSize": 80}]}]}])";

// Every pixel of both pictures, the first that differs reported.
void expectSamePixels(const engine::sdl::Offscreen& a, const engine::sdl::Offscreen& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y))) {
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from a whole draw";
                return;
            }
}

}  // namespace

TEST(RetainedFrame, AStillScreenDrawsAndPresentsNothing) {
    testkit::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    engine::sdl::SdlPlatform::Options o;
    o.width = 640;
    o.height = 360;
    o.audio = false;
    engine::sdl::SdlPlatform platform(o);
    testkit::TestWorld tw;
    tw.world().setScreenSize(platform.screenSize());
    tw.load(kScreen);
    engine::DrawList list;
    auto frame = [&] {
        tw.frames(1);
        engine::buildDrawList(tw.world(), list);
        platform.draw(list);
        platform.present();
    };
    frame();
    EXPECT_EQ(platform.presents(), 1);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(platform.presents(), 1) << "nothing moved: nothing to present";

    tw.obj("Canvas/Play").transform().setLocalPosition({10, -100, 0});
    frame();
    EXPECT_EQ(platform.presents(), 2);
    // A screenshot of a frame that was not drawn again still shows it.
    testkit::TempDir dir;
    std::string error;
    ASSERT_TRUE(platform.saveScreenshot(dir.path("still.png"), error)) << error;
    EXPECT_EQ(engine::sdl::readPicture(dir.path("still.png")).width, 640);
}

TEST(RetainedFrame, APulseRedrawsOnlyItsRectangleWithTheSamePixelsAsAWholeDraw) {
    testkit::TestWorld tw;
    tw.world().setScreenSize({1280, 720});
    tw.load(kScreen);
    engine::tween::ScaleTo(
        tw.obj("Canvas/Play").ref(),
        {{"scale", engine::Vec3{1.06f, 1.06f, 1}}, {"time", 0.4f}, {"loopType", engine::tween::LoopType::pingPong}});
    const std::string font = engine::sdl::TextCache::defaultFontFile(COOKLING_ASSETS_DIR);
    engine::sdl::Offscreen kept(1280, 720), whole(1280, 720);
    engine::sdl::SdlRenderer keptRenderer(kept.renderer(), font), wholeRenderer(whole.renderer(), font);
    engine::sdl::RetainedFrame frame(keptRenderer);
    engine::DrawList list;
    engine::buildDrawList(tw.world(), list);
    ASSERT_TRUE(frame.update(list));

    // The button's largest extent on the screen: 212 units at 1280 / 1920 pixels each, grown 6%.
    const engine::Vec2 centre = tw.screenOf("Canvas/Play");
    const float half = 212 * 1280.0f / 1920 * 1.06f / 2 + 2;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        tw.frames(4);
        engine::buildDrawList(tw.world(), list);
        ASSERT_TRUE(frame.update(list)) << "the button grew or shrank";
        ASSERT_EQ(frame.lastDrawn().size(), 1u);
        const engine::PixelRect r = frame.lastDrawn().front();
        EXPECT_GE(r.x0, centre.x - half);
        EXPECT_LE(r.x1, centre.x + half);
        EXPECT_GE(r.y0, centre.y - half);
        EXPECT_LE(r.y1, centre.y + half);
        wholeRenderer.draw(list);
        expectSamePixels(kept, whole);
    }
}
