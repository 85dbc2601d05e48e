// The dress-up room end to end: what the child puts on the chef is there again when the game is
// started anew with the same settings file, and only then; the autoplay dresses the chef and
// the helper and comes home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/e2e.h"

namespace {

// From home into the room: the hat from the wardrobe's second page, then the shoes, whose part
// button is on the second page of parts.
const char* kDress = R"(click Canvas/DressUp
wait 1
click Canvas/Parts/PartBtn-0
wait 0.3
click Canvas/Items/Next
wait 0.3
drag Canvas/Items/5 Canvas/Chef/Hat
wait 0.5
click Canvas/Parts/Next
wait 0.3
click Canvas/Parts/PartBtn-4
wait 0.3
drag Canvas/Items/33 Canvas/Chef/Shoes
wait 0.5
expect-sprite Canvas/Chef/Hat sprites/dressup/hat5.svg
expect-sprite Canvas/Chef/Shoes sprites/dressup/shoes1.svg
quit
)";

const char* kLook = R"(wait 0.5
expect-sprite Canvas/Chef/Hat sprites/dressup/hat5.svg
expect-sprite Canvas/Chef/Shoes sprites/dressup/shoes1.svg
expect-sprite Canvas/Chef/Face sprites/dressup/face0.svg
quit
)";

TEST(GameDressup, TheChefKeepsWhatTheChildChoseForTheNextRunWithTheSameSettings) {
    auto dir = e2e::freshDir("dressup");
    e2e::writeFile(dir / "dress.txt", kDress);
    e2e::writeFile(dir / "look.txt", kLook);
    auto first = e2e::cookling(dir, {"--headless", "--scene", "Home", "--script", (dir / "dress.txt").string()});
    ASSERT_EQ(first.code, 0) << first.err;

    auto again = e2e::cookling(dir, {"--headless", "--scene", "DressUp", "--script", (dir / "look.txt").string()});
    EXPECT_EQ(again.code, 0) << again.err;

    // A fresh settings file: the chef wears the room's own clothes.
    auto fresh = e2e::freshDir("dressup-fresh");
    e2e::writeFile(fresh / "look.txt", kLook);
    auto other = e2e::cookling(fresh, {"--headless", "--scene", "DressUp", "--script", (fresh / "look.txt").string()});
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(
        other.err.find("expect-sprite Canvas/Chef/Hat sprites/dressup/hat5.svg: it shows sprites/dressup/hat0.svg"),
        std::string::npos)
        << other.err;
}

TEST(GameDressup, TheAutoplayDressesTheChefAndTheHelperAndComesHome) {
    auto dir = e2e::freshDir("dressup-autoplay");
    std::string log = (dir / "log.txt").string();
    auto r =
        e2e::cookling(dir, {"--headless", "--autoplay", "--scene", "DressUp", "--until", "Home", "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = e2e::lines(e2e::readFile(log));
    // The room writes the part number at each choice and before each drop.
    for (int p = 0; p < 5; ++p)
        EXPECT_NE(std::find(lines.begin(), lines.end(), "CurPartID--------------------------:" + std::to_string(p)),
                  lines.end())
            << p;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("autoplay: reached Home at ", 0), 0u) << lines.back();
}

}  // namespace
