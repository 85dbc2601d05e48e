// The demo scene, run headless through scripts: the pointer works as a finger, the log and the
// objects' states are as expected, and screenshots show what the transforms, active flags and
// fade groups say (checked at chosen pixels, not against a golden image).
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen.h"
#include "tests/e2e/e2e.h"

using e2e::cookling;
using engine::sdl::Rgba;

namespace {

// Flat colours of the demo's art (assets/demo/sprites) and its background.
const Rgba kBackground{255, 239, 210, 255};
const Rgba kRed{242, 92, 84, 255};
const Rgba kYellow{255, 212, 59, 255};
const Rgba kOrange{255, 159, 67, 255};
const Rgba kPurple{176, 140, 240, 255};
// The mean of the two colours, channel by channel: (77 + 255) / 2 = 166, (182 + 239) / 2 = 210.5,
// rounded to 211, and (240 + 210) / 2 = 225.
const Rgba kHalfBlue{166, 211, 225, 255};  // #4DB6F0 at half opacity over the background

// Each colour channel may differ by up to 3, which leaves room for rounding in blending and
// scaling. Alpha is not compared. The casts to int make the message print numbers instead of
// characters.
void expectPixel(const engine::sdl::Picture& p, int x, int y, Rgba want, const std::string& what) {
    Rgba got = p.at(x, y);
    EXPECT_TRUE(std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3)
        << what << " at (" << x << ", " << y << "): got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
        << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

}  // namespace

TEST(Demo, ScriptedPlayAndWhatTheScreenShows) {
    auto dir = e2e::freshDir("demo");
    std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    std::string log = (dir / "log.txt").string();
    // The order matters: the first picture is taken before anything moves, and each expect-log
    // follows the action that should have logged its line. The wait lets the drop settle before
    // the second picture.
    e2e::writeFile(dir / "play.txt",
                   "# the demo, played as a child would\n"
                   "frames 2\n"
                   "screenshot " +
                       before +
                       "\n"
                       "expect-active Canvas/Button\n"
                       "expect-inactive Canvas/Hidden\n"
                       "click Canvas/Button\n"
                       "expect-log \"Demo button pressed\"\n"
                       "drag Canvas/Item Canvas/Plate\n"
                       "expect-log \"Demo item dropped on the plate\"\n"
                       "wait 0.5\n"
                       "screenshot " +
                       after +
                       "\n"
                       "quit\n");
    auto r = cookling(
        dir, {"--headless", "--data", e2e::kDemoData, "--script", (dir / "play.txt").string(), "--log-file", log});
    // Stops here on failure, because the pictures read below may not exist.
    ASSERT_EQ(r.code, 0) << r.err;

    auto shot = engine::sdl::readPicture(before);
    // No --window was given, so this also pins the default size that all the pixel positions below
    // rely on.
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1080);
    // Canvas units are pixels at 1920 x 1080, from the centre, y up.
    expectPixel(shot, 360, 440, kRed, "the marker where its transform puts it");
    // The marker is expected at canvas (-600, 100), which is 960 - 600 = 360 and 540 - 100 = 440
    // in pixels. A point 130 to its left must already be background, which bounds its width.
    expectPixel(shot, 360 - 130, 440, kBackground, "left of the marker");
    expectPixel(shot, 360, 790, kBackground, "the hidden square is not drawn");
    expectPixel(shot, 960, 790, kHalfBlue, "the faded square blends at the group's opacity");
    // This point and the next lie 200 px on either side of the centre at 960, so together they
    // show the bar filled from the left and not past them.
    expectPixel(shot, 760, 210, kOrange, "the filled half of the bar");
    expectPixel(shot, 1160, 210, kBackground, "the unfilled half of the bar");
    expectPixel(shot, 1840, 80, kPurple, "the corner button in the top-right corner");
    // The same pixel is read again after the drag, where it has to be background.
    expectPixel(shot, 960, 440, kYellow, "the item before the drag");

    auto moved = engine::sdl::readPicture(after);
    ASSERT_FALSE(moved.empty());
    expectPixel(moved, 960, 440, kBackground, "where the item was");
    // The plate's spot must show the item's yellow: the drop has to move the drawing and not just
    // write a log line.
    expectPixel(moved, 1560, 790, kYellow, "the item on the plate");

    // With a log file the debug log goes there only: stdout stays clean.
    EXPECT_EQ(r.out, "");
    auto logged = e2e::lines(e2e::readFile(log));
    // Compares whole lines, so the message has to stand alone, without a prefix.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Demo button pressed"), logged.end());
}

TEST(Demo, CornerAnchorsHoldOnEveryScreenShape) {
    struct Case {
        int width, height;
    };
    // Two screens wider than 16:9, one narrower, and one of the same shape but smaller, so either
    // side can be the one that limits the scale.
    for (Case c : {Case{2340, 1080}, Case{1440, 1080}, Case{1280, 720}, Case{2520, 1080}}) {
        // The widths all differ, so each run gets a folder of its own.
        auto dir = e2e::freshDir("aspect" + std::to_string(c.width));
        std::string file = (dir / "shot.png").string();
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        auto r = cookling(dir, {"--headless", "--data", e2e::kDemoData, "--window", size, "--screenshot", file});
        ASSERT_EQ(r.code, 0) << r.err;
        auto shot = engine::sdl::readPicture(file);
        ASSERT_EQ(shot.width, c.width);
        // The 1920 x 1080 canvas reference fits the screen: one canvas unit is this many pixels.
        float k = std::min(c.height / 1080.0f, c.width / 1920.0f);
        // The corner button keeps its distance to the corner. For 1440x1080 the scale is min(1,
        // 0.75) = 0.75, so it is looked for 60 px in from the right and the top, at (1380, 60).
        expectPixel(shot, int(c.width - 80 * k), int(80 * k), kPurple, size + " corner");
        // The marker keeps its distance to the centre instead: at 1440x1080 that is 720 - 450 =
        // 270 and 540 - 75 = 465.
        expectPixel(shot, int(c.width / 2 - 600 * k), int(c.height / 2 - 100 * k), kRed, size + " marker");
    }
}

TEST(Demo, MissingAndBrokenSpritesDrawPlaceholdersWithoutCrashing) {
    auto dir = e2e::freshDir("placeholder");
    auto data = dir / "data";
    // The data folder is built from scratch with a single scene in its build list, so the run
    // needs no --scene.
    e2e::writeFile(data / "scenes/build.json", R"({"scenes": ["Broken"]})");
    e2e::writeFile(data / "scenes/Broken.json", R"({"objects": [
      {"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Missing", "rect": {"anchoredPosition": [-400, 0], "sizeDelta": [320, 320]},
         "components": [{"type": "Image", "sprite": "sprites/nope.svg"}]},
        {"name": "Cut", "rect": {"anchoredPosition": [400, 0], "sizeDelta": [320, 320]},
         "components": [{"type": "Image", "sprite": "sprites/cut.png"}]}]}]})");
    // A PNG whose header is fine but whose picture is missing.
    const unsigned char cut[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                 0,    0,   4,   0,   0,    0,    4,    8,    2, 0, 0, 0,  0,   0,   0,   0};
    // The length is passed explicitly because the array holds zero bytes and has no terminator.
    e2e::writeFile(data / "sprites/cut.png", std::string(reinterpret_cast<const char*>(cut), sizeof cut));
    std::string file = (dir / "shot.png").string();
    auto r = cookling(dir, {"--headless", "--data", data.string(), "--frames", "3", "--screenshot", file});
    ASSERT_EQ(r.code, 0) << r.err;

    auto errors = e2e::lines(r.err);
    auto mentions = [&](const std::string& name) {
        return std::count_if(errors.begin(), errors.end(), [&](auto& l) { return l.find(name) != std::string::npos; });
    };
    // Exactly one line for each bad sprite, although three frames are drawn: the problem must not
    // be reported again on every frame.
    EXPECT_EQ(mentions("sprites/nope.svg"), 1) << r.err;
    EXPECT_EQ(mentions("sprites/cut.png"), 1) << r.err;

    auto shot = engine::sdl::readPicture(file);
    // Accepts either colour of the checker, so the test does not depend on which of the two the
    // sampled square has.
    auto placeholder = [](Rgba p) {
        return (p.r > 200 && p.g < 60 && p.b > 200) || (p.r == 48 && p.g == 48 && p.b == 48);
    };
    // A square of the checker, 40 px in from each image's top-left corner.
    EXPECT_TRUE(placeholder(shot.at(960 - 400 - 160 + 40, 540 - 160 + 40)));
    // The image is 320 wide and centred at 960 + 400 = 1360, so its left edge is at 1200 and the
    // sample at x = 1240. Its top edge is at 380, which gives y = 420.
    EXPECT_TRUE(placeholder(shot.at(960 + 400 - 160 + 40, 540 - 160 + 40)));
}

TEST(Demo, RunsInAWindowOnTheDummyVideoDriver) {
    auto dir = e2e::freshDir("window");
    std::string file = (dir / "shot.png").string();
    // There is no --headless here: the run takes the real window path, and SDL's dummy drivers
    // stand in for the screen and the sound device.
    auto r = cookling(dir, {"--data", e2e::kDemoData, "--frames", "3", "--window", "960x540", "--screenshot", file},
                      {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(r.code, 0) << r.err;
    auto shot = engine::sdl::readPicture(file);
    ASSERT_EQ(shot.width, 960);
    // At 960x540 each canvas unit is half a pixel, so the marker's (-600, 100) lands at 480 - 300
    // = 180 and 270 - 50 = 220.
    expectPixel(shot, 480 - 300, 270 - 50, kRed, "the marker at half scale");
}
