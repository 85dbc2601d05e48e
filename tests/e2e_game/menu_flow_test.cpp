// A script plays the front end as a child would: home, the dish menu, the noodles book (one page
// dragged over, one turned with its button), and back home through the settings panel.
#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen.h"
#include "tests/e2e/e2e.h"

namespace {

const std::string kHome = "------------------------------Home----------------------";

// How many pixels of a row band differ clearly between two pictures.
int changedPixels(const engine::sdl::Picture& a, const engine::sdl::Picture& b, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4) {
            auto p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return n;
}

TEST(MenuFlow, HomeMenuBookTwoPagesAndBackHome) {
    auto dir = e2e::freshDir("menu-flow");
    std::string cover = (dir / "cover.png").string(), turned = (dir / "turned.png").string();
    std::string log = (dir / "log.txt").string();
    e2e::writeFile(dir / "flow.txt",
                   "wait 1\n"
                   "expect-log \"" +
                       kHome +
                       "\"\n"
                       "click Canvas/Play\n"
                       "wait 1\n"
                       "click Canvas/Dishes/Dish0\n"
                       "wait 1.5\n"
                       "expect-active Canvas/Books/Book0\n"
                       "screenshot " +
                       cover +
                       "\n"
                       "# drag the right page over from its outer edge\n"
                       "drag 5.2,0.4 -4.5,0.4\n"
                       "wait 1.5\n"
                       "click Canvas/Books/Book0/Next\n"
                       "wait 1.5\n"
                       "screenshot " +
                       turned +
                       "\n"
                       "click SettingPanel/SettingsBtn\n"
                       "wait 1\n"
                       "click SettingPanel/Bar/Home\n"
                       "wait 1\n"
                       "expect-active Canvas/Play\n"
                       "quit\n");
    auto r = e2e::cookling(
        dir, {"--headless", "--scene", "Home", "--script", (dir / "flow.txt").string(), "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;

    int homeLines = 0;
    for (const std::string& l : e2e::lines(e2e::readFile(log))) homeLines += l == kHome;
    EXPECT_EQ(homeLines, 2) << "the home screen at the start and again at the end";

    // Two turns later both pages of the open book show other pictures than the cover spread.
    auto a = engine::sdl::readPicture(cover), b = engine::sdl::readPicture(turned);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_GT(changedPixels(a, b, 1000, 1500, 200, 850), 500) << "the right page changed";
    EXPECT_GT(changedPixels(a, b, 420, 900, 200, 850), 500) << "the left page changed";
}

}  // namespace
