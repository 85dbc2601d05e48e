// The cookling binary plays the dishes headless under --autoplay, on the game's own data: the
// debug log holds the lines of the home screen and of the steps in the order the dish is cooked,
// and the runs that cannot go on end with a line that says where.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"
#include "tests/e2e_game/game_dishes.h"

namespace {

const std::string kHome = "------------------------------Home----------------------";
const std::string kCall = "--------------------------Call----------------------";
const std::string kIf = "---------------------------------------------------------if---------------------";
const std::string kIf1 =
    "---------------------------------------------------------if-11111111111111111--------------------";

// The lines of one mixing step: every drop logs "asked-dragged", every item not in skipObjects
// the call line, every group change "first / end" and a line (two in NoodlesStep3) per item of
// the next group.
std::vector<std::string> mixingLines(const std::vector<int>& groups, char skipped, bool extraIfLine) {
    std::vector<std::string> out{"Dish Cooked"};
    int item = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        int first = item;
        for (int k = 0; k < groups[g]; ++k, ++item) {
            out.push_back(std::to_string(item) + "-" + std::to_string(item));
            if ('0' + item != skipped) out.push_back(kCall);
        }
        if (g + 1 == groups.size()) break;
        out.push_back(std::to_string(first) + " / " + std::to_string(item));
        for (int k = 0; k < groups[g + 1]; ++k) {
            out.push_back(kIf);
            if (extraIfLine) out.push_back(kIf1);
        }
    }
    return out;
}

std::vector<std::string> without(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l.rfind(prefix, 0) != 0) out.push_back(l);
    return out;
}

// Every dish ends in its decoration: the hand taps each category and drags its first item onto
// the dish, then taps the done button (the autoplay's drag lines, without "autoplay: drag ").
std::vector<std::string> decorDrags() {
    const std::string decor = "Canvas/Play/Stage/Decor/";
    std::vector<std::string> out;
    for (int c = 0; c < 4; ++c) {
        std::string button = decor + "Controls/C" + std::to_string(c);
        out.push_back(button + " to " + button);
        out.push_back(decor + "Controls/Panel/" + std::to_string(4 * c) + " to " + decor + "Dish");
    }
    out.push_back(decor + "DoneBtn to " + decor + "DoneBtn");
    return out;
}

TEST(GameAutoplay, CooksTheNoodlesFromHomeBackToTheMenuWithTheStepsLogLinesInOrder) {
    auto dir = e2e::freshDir("noodles");
    std::string log = (dir / "log.txt").string();
    auto r = e2e::cookling(dir, {"--headless", "--autoplay", "--dish", "0", "--scene", "Home", "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The knife step writes no line of its own; steps 2 and 3 follow it.
    // The framework starts at the first scene switch, the recipe book's cook button.
    std::vector<std::string> expected{kHome, "SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork"};
    for (auto& l : mixingLines({3, 3}, '0', false)) expected.push_back(l);
    for (auto& l : mixingLines({4, 3, 2}, '4', true)) expected.push_back(l);

    auto lines = e2e::lines(e2e::readFile(log));
    EXPECT_EQ(without(lines, "autoplay: "), expected);
    // The pan step writes no line of its own: the five props go into the pan, the next button leads
    // to the decoration, and its well-done screen's menu button leads back.
    std::vector<std::string> pan;
    for (int prop = 0; prop < 5; ++prop)
        pan.push_back("autoplay: drag Canvas/Play/Stage/Props/" + std::to_string(prop) +
                      " to Canvas/Play/Stage/PanTarget");
    pan.push_back("autoplay: press Canvas/DoneBtn");
    pan.push_back("autoplay: press Canvas/EndButtons/Next");
    for (auto& d : decorDrags()) pan.push_back("autoplay: drag " + d);
    pan.push_back("autoplay: press Canvas/Play/Stage/Decor/WellDone/Menu");
    ASSERT_GE(lines.size(), pan.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 1 - static_cast<long>(pan.size()), lines.end() - 1), pan);
    EXPECT_EQ(lines.back().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << lines.back();
}

TEST(GameAutoplay, CooksTheGarlicFriedRiceFromHomeBackToTheMenuWithTheStepsLogLinesInOrder) {
    auto dir = e2e::freshDir("garlic");
    std::string log = (dir / "log.txt").string();
    auto r = e2e::cookling(dir, {"--headless", "--autoplay", "--dish", "1", "--scene", "Home", "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The garlic step ends on its finish line; the bowl step raises OnNextFunStart (with its extra
    // line) for each item of its second group; the frying mix logs its one group change.
    std::vector<std::string> expected{kHome, "SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork",
                                      "-------Finish-----------------"};
    for (auto& l : mixingLines({3, 3}, ' ', true)) expected.push_back(l);
    expected.push_back("0 / 2");

    auto lines = e2e::lines(e2e::readFile(log));
    EXPECT_EQ(without(lines, "autoplay: "), expected);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << lines.back();
}

TEST(GameAutoplay, CooksTheCrispyChickenFromHomeBackToTheMenuWithTheMixesLogLinesInOrder) {
    auto dir = e2e::freshDir("chicken-dish");
    std::string log = (dir / "log.txt").string();
    auto r = e2e::cookling(dir, {"--headless", "--autoplay", "--dish", "3", "--scene", "Home", "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The marinade, then the coating (ChakalaMix2); the pan scene writes no line of its own.
    std::vector<std::string> expected{kHome, "SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork"};
    for (auto& l : mixingLines({3, 1}, ' ', false)) expected.push_back(l);
    for (auto& l : mixingLines({3, 4, 1}, ' ', false)) expected.push_back(l);
    auto lines = e2e::lines(e2e::readFile(log));
    EXPECT_EQ(without(lines, "autoplay: "), expected);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << lines.back();
}

std::vector<std::string> only(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
}

TEST(GameAutoplay, CooksTheFishFryFromHomeBackToTheMenuPieceByPiece) {
    auto dir = e2e::freshDir("fish");
    std::string log = (dir / "log.txt").string();
    auto r = e2e::cookling(dir, {"--headless", "--autoplay", "--dish", "4", "--scene", "Home", "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The fish steps write no line of their own; the crisp onions at the end of the frying scene
    // are a mixing step of two items.
    std::vector<std::string> expected{kHome, "SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork"};
    for (auto& l : mixingLines({2}, ' ', false)) expected.push_back(l);
    auto lines = e2e::lines(e2e::readFile(log));
    EXPECT_EQ(without(lines, "autoplay: "), expected);

    // Every piece is asked for, the second of each pair too; the fried and mixed pieces are
    // asked for with the hand starting at the pan or the bowl.
    const std::string stage = "Canvas/Play/Stage/";
    std::vector<std::string> drags;
    for (const char* d :
         {"Raw0 to BowlTarget", "Raw1 to BowlTarget", "Bowl/Contents/M0 to Plate", "Bowl/Contents/M1 to Plate",
          "0 to PanTarget", "1 to PanTarget", "2 to PanTarget", "Pan/Inside/3 to Plate", "Pan/Inside/4 to Plate",
          "Garnish/0 to PanTarget", "Garnish/1 to PanTarget"}) {
        std::string s = d;
        drags.push_back(stage + s.replace(s.find(" to ") + 4, 0, stage));
    }
    for (auto& d : decorDrags()) drags.push_back(d);
    EXPECT_EQ(only(lines, "autoplay: drag "), drags);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << lines.back();
}

TEST(GameAutoplay, FriesTheChickenFromItsPanSceneToTheMenu) {
    auto dir = e2e::freshDir("chicken");
    std::string log = (dir / "log.txt").string();
    auto r = e2e::cookling(dir, {"--headless", "--autoplay", "--scene", "ChakalaFry", "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = e2e::lines(e2e::readFile(log));
    std::vector<std::string> drags{"Canvas/Play/Stage/0 to Canvas/Play/Stage/PanTarget",
                                   "Canvas/Play/Stage/1 to Canvas/Play/Stage/PanTarget"};
    for (auto& d : decorDrags()) drags.push_back(d);
    EXPECT_EQ(only(lines, "autoplay: drag "), drags);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << lines.back();
}

TEST(GameAutoplay, CooksTheItalianPastaFromHomeBackToTheMenu) {
    auto dir = e2e::freshDir("pasta");
    std::string log = (dir / "log.txt").string();
    auto r = e2e::cookling(dir, {"--headless", "--autoplay", "--dish", "2", "--scene", "Home", "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The sauce is the only step that writes lines; the pasta pot and the oven follow it.
    std::vector<std::string> expected{kHome, "SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork"};
    for (auto& l : mixingLines({4, 4, 5}, '0', false)) expected.push_back(l);
    auto lines = e2e::lines(e2e::readFile(log));
    EXPECT_EQ(without(lines, "autoplay: "), expected);

    // The thirteen items into the bowl, a tap on the fire where the hand rests, the sauce onto the
    // pasta, a tap on the oven door, the dish into the oven and, baked, out to its place on the
    // table.
    const std::string stage = "Canvas/Play/Stage/";
    std::vector<std::string> drags;
    for (int i = 0; i < 13; ++i) drags.push_back(stage + "Items/" + std::to_string(i) + " to " + stage + "BowlTarget");
    for (const char* d : {"Fire to Fire", "SauceBowl to Pot/Topped", "Oven/CloseDoor to Oven/CloseDoor",
                          "0 to Oven/Hit", "Oven/1 to 0"}) {
        std::string s = d;
        drags.push_back(stage + s.replace(s.find(" to ") + 4, 0, stage));
    }
    for (auto& d : decorDrags()) drags.push_back(d);
    EXPECT_EQ(only(lines, "autoplay: drag "), drags);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << lines.back();
}

TEST(GameAutoplay, EndsOnTheSceneItWaitsForOrSaysWhereItGotStuck) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string start, end;  // of the last line on stderr (code 1) or in the log (code 0)
    };
    const std::vector<Case> cases = {
        {{"--until", "NoodlesStep2"}, 0, "autoplay: reached NoodlesStep2 at ", " s"},
        // Cut short before it gets there; the start scene counts only when entered again.
        {{"--until", "NoodlesStep2", "--seconds", "2"},
         1,
         "cookling: autoplay: the run ended in ",
         " at 2.0 s, before entering NoodlesStep2"},
        {{"--until", "Home", "--seconds", "2"},
         1,
         "cookling: autoplay: the run ended in ",
         ", before re-entering Home"},
        // The engine's demo scene asks for nothing and has no way on.
        {{"--data", e2e::kDemoData, "--scene", "Demo"},
         1,
         "cookling: autoplay: dead end in Demo at ",
         " s: nothing changed for 30.0 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        auto dir = e2e::freshDir("autoplay-end");
        std::string log = (dir / "log.txt").string();
        std::vector<std::string> args{"--headless", "--autoplay", "--scene", "Home", "--log-file", log};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = e2e::cookling(dir, args);
        EXPECT_EQ(r.code, c.code) << r.err;
        auto lines = e2e::lines(c.code == 0 ? e2e::readFile(log) : r.err);
        ASSERT_FALSE(lines.empty());
        const std::string& last = lines.back();
        EXPECT_EQ(last.rfind(c.start, 0), 0u) << last;
        EXPECT_TRUE(last.size() >= c.end.size() && last.compare(last.size() - c.end.size(), c.end.size(), c.end) == 0)
            << last;
    }
}

// Every dish of the game's dish list, played from the splash under each ad network file, through
// its decoration back to the menu.
class FromTheSplash : public ::testing::TestWithParam<int> {};

TEST_P(FromTheSplash, TheDishIsCookedThroughTheLoadingScreenWhateverTheAdNetworkDoes) {
    struct Case {
        std::string ads;   // a settings file of assets/ads, or none for the game's own
        std::string line;  // an ads line the run writes
    };
    const std::vector<Case> cases = {
        {"", "HandleInterstitialLoaded event received"},
        {"no_fill.json", "HandleInterstitialFailedToLoad event received with message: No fill"},
        {"slow_fill.json", "HandleInterstitialLoaded event received"},
        {"failures.json", "HandleRewardBasedVideoFailedToLoad event received with message: Network error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        auto dir = e2e::freshDir("splash");
        std::string log = (dir / "log.txt").string();
        std::vector<std::string> args{"--headless", "--autoplay", "--dish",     std::to_string(GetParam()),
                                      "--scene",    "Splash",     "--log-file", log};
        if (!c.ads.empty()) args.insert(args.end(), {"--ads", std::string(COOKLING_ASSETS_DIR) + "/ads/" + c.ads});
        auto r = e2e::cookling(dir, args);
        ASSERT_EQ(r.code, 0) << r.err;
        auto lines = e2e::lines(e2e::readFile(log));
        auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
        EXPECT_TRUE(has("SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork"));
        EXPECT_TRUE(has("adsdk: initialised for cookling-app (child-directed, max rating G)"));
        EXPECT_TRUE(has(c.line));
        EXPECT_TRUE(has(kHome));
        EXPECT_TRUE(has("autoplay: drag Canvas/Play/Stage/Decor/DoneBtn to Canvas/Play/Stage/Decor/DoneBtn"))
            << "the dish's decoration is finished";
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("autoplay: dish done, back in Menu at ", 0), 0u) << lines.back();
    }
}

INSTANTIATE_TEST_SUITE_P(GameAutoplay, FromTheSplash, ::testing::Range(0, e2e::gameDishes().count()),
                         [](const ::testing::TestParamInfo<int>& i) { return e2e::dishTestName(i.param); });

}  // namespace
