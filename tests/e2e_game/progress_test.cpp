// Progress a child can see: a dish cooked to its well-done screen wears a sticker on its menu card,
// in that run and the runs after (the settings file keeps it), and no other card does.
#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen.h"
#include "tests/e2e/e2e.h"

namespace {

// Pixels of the sticker's green within 36 px of (cx, cy), sampled every other pixel.
int stickerGreen(const engine::sdl::Picture& p, int cx, int cy) {
    int n = 0;
    for (int y = cy - 36; y <= cy + 36; y += 2)
        for (int x = cx - 36; x <= cx + 36; x += 2) {
            auto c = p.at(x, y);
            n += c.g > 140 && c.r < 150 && c.b < 110 && c.g > c.r + 40;
        }
    return n;
}

TEST(Progress, AFinishedDishWearsItsStickerOnTheMenuInLaterRunsToo) {
    auto dir = e2e::freshDir("progress");
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    auto menu = [&](const std::string& shot) {
        auto r = e2e::cookling(dir, {"--headless", "--scene", "Menu", "--seconds", "1", "--screenshot", shot});
        ASSERT_EQ(r.code, 0) << r.err;
    };
    // The fish card's top-right corner, where its sticker goes, and the chicken card's (1920 x 1080;
    // six cards in two rows of three: the chicken, the fish and the pizza below).
    const int fishX = 1085, chickenX = 665, y = 645;

    menu(before);
    auto r = e2e::cookling(dir, {"--headless", "--autoplay", "--dish", "4", "--scene", "FishDecor", "--until", "Menu"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    menu(after);  // a new run on the same settings file

    auto a = engine::sdl::readPicture(before), b = engine::sdl::readPicture(after);
    ASSERT_FALSE(a.empty() || b.empty());
    EXPECT_EQ(stickerGreen(a, fishX, y), 0) << "no sticker before the dish is done";
    EXPECT_GT(stickerGreen(b, fishX, y), 300) << "the fish card wears its sticker";
    EXPECT_EQ(stickerGreen(b, chickenX, y), 0) << "the chicken was not cooked";
}

}  // namespace
