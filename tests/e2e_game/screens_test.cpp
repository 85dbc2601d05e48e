// The game's pictures on a 4:3 tablet, a 16:9 and a 19.5:9 phone and a 21:9 phone: the settings
// button stands in the top-right corner of each, read back from the screenshot's pixels.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen.h"
#include "tests/e2e/e2e.h"

TEST(Screens, TheSettingsButtonSitsInTheTopRightCornerOfEveryScreenShape) {
    struct Shape {
        int width, height;
    };
    for (Shape s : {Shape{1024, 768}, Shape{1920, 1080}, Shape{2340, 1080}, Shape{2520, 1080}}) {
        std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(size);
        auto dir = e2e::freshDir("screen" + size);
        std::string file = (dir / "home.png").string();
        auto r = e2e::cookling(
            dir, {"--headless", "--scene", "Home", "--window", size, "--seconds", "1", "--screenshot", file});
        ASSERT_EQ(r.code, 0) << r.err;
        auto shot = engine::sdl::readPicture(file);
        ASSERT_EQ(shot.width, s.width);
        // The 1920 x 1080 reference fits every screen; the button's purple disc is centred 130
        // canvas units in from the corner.
        float k = std::min(s.width / 1920.0f, s.height / 1080.0f);
        auto px = shot.at(int(s.width - 70 * k), int(130 * k));
        EXPECT_TRUE(px.b > px.r + 20 && px.b > px.g + 40)
            << "not the button's purple: " << int(px.r) << "," << int(px.g) << "," << int(px.b);
    }
}
