// Every dish played from the home screen to the well-done screen with a mouse alone, on the screen
// shapes children play on, from a small 4:3 window to a 21:9 phone, a square and a portrait
// screen. The script presses objects by path, where a finger would touch them; the game warns
// when such a press lands off the screen or on something lying over the object, so a run is green
// only when every press reached what it meant to. Before each drag of a cooking step the child
// first lets the item go in the wrong place and then sits still: the step must take the item
// back, and the hand must come back on its own; before a tap on the stage (the fire, the oven
// door) the hand must be there too.
#include <cctype>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"
#include "tests/e2e_game/game_dishes.h"

namespace {

const std::string kStage = "Canvas/Play/Stage/";
const std::string kDecor = kStage + "Decor/";

// "drag ITEM0 TARGET", ... for n numbered items.
std::vector<std::string> items(const std::string& prefix, int n, const std::string& target) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("drag " + prefix + std::to_string(i) + " " + target);
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The oven step: a tap on the door, the dish in and, baked, back where it stood (-4.8, -2.5),
// then the done button and the way on to the decoration.
std::vector<std::string> oven() {
    return {"click " + kStage + "Oven/CloseDoor", "drag " + kStage + "0 " + kStage + "Oven",
            "drag " + kStage + "Oven/1 -4.8,-2.5", "click Canvas/DoneBtn", "click Canvas/EndButtons/Next"};
}

// What a child presses and drags in the cooking steps of each dish, between the recipe book's
// cook button and the decoration, by the dish's first scene; nothing for a dish with no script.
std::optional<std::vector<std::string>> cooking(int dish) {
    const std::string bowl = kStage + "BowlTarget", pan = kStage + "PanTarget";
    const std::string& first = e2e::gameDishes().dishes.at(dish).firstScene;
    if (first == "NoodlesStep1")
        return std::vector<std::string>{"drag " + kStage + "Knife " + kStage + "Board", "click Canvas/NextBtn"} +
               items(kStage + "Items/", 6, bowl) +
               std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/NextBtn"} +
               items(kStage + "Items/", 9, bowl) + std::vector<std::string>{"click Canvas/NextBtn"} +
               items(kStage + "Props/", 5, pan) +
               std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/EndButtons/Next"};
    if (first == "GarlicStep1")
        return items(kStage + "Items/", 4, pan) + std::vector<std::string>{"click Canvas/NextBtn"} +
               items(kStage + "Items/", 6, bowl) +
               std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/NextBtn"} +
               items(kStage + "Items/", 3, pan) +
               std::vector<std::string>{"click Canvas/NextBtn", "click Canvas/EndButtons/Next"};
    if (first == "ItalienPastaStep1")
        return items(kStage + "Items/", 13, bowl) +
               std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/NextBtn", "click " + kStage + "Fire",
                                        "drag " + kStage + "SauceBowl " + kStage + "Pot/Cooked",
                                        "click Canvas/NextBtn"} +
               oven();
    if (first == "ChakalaMix1")
        return items(kStage + "Items/", 4, bowl) + std::vector<std::string>{"click Canvas/NextBtn"} +
               items(kStage + "Items/", 8, bowl) + std::vector<std::string>{"click Canvas/NextBtn"} +
               items(kStage, 2, pan) + std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/EndButtons/Next"};
    if (first == "FishMix")
        return std::vector<std::string>{"drag " + kStage + "Raw0 " + bowl, "drag " + kStage + "Raw1 " + bowl,
                                        "drag " + kStage + "Bowl/Contents/M0 " + kStage + "Plate",
                                        "drag " + kStage + "Bowl/Contents/M1 " + kStage + "Plate",
                                        "click Canvas/NextBtn"} +
               items(kStage, 3, pan) +
               std::vector<std::string>{"drag " + kStage + "Pan/Inside/3 " + kStage + "Plate",
                                        "drag " + kStage + "Pan/Inside/4 " + kStage + "Plate", "click Canvas/NextBtn"} +
               items(kStage + "Garnish/", 2, pan) +
               std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/EndButtons/Next"};
    if (first == "PizzaStep1")
        return std::vector<std::string>{"drag " + kStage + "Knife " + kStage + "Board", "click Canvas/NextBtn"} +
               items(kStage + "Items/", 4, bowl) +
               std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/NextBtn"} +
               items(kStage + "Items/", 6, bowl) +
               std::vector<std::string>{"click Canvas/DoneBtn", "click Canvas/NextBtn"} + oven();
    return std::nullopt;
}

// The whole script: home, menu, book, the cooking, the decoration (one item of each category onto
// the dish), the well-done screen's way back, then `beforeMenu`, and the menu within reach. Each
// press waits until the object is within reach, as a child waits for things to pop in.
std::string script(int dish, const std::vector<std::string>& steps, const std::string& beforeMenu = "") {
    std::vector<std::string> acts{"click Canvas/Play", "click Canvas/Dishes/Dish" + std::to_string(dish),
                                  "click Canvas/Books/Book" + std::to_string(dish) + "/Cook"};
    acts = acts + steps;
    for (int c = 0; c < 4; ++c) {
        acts.push_back("click " + kDecor + "Controls/C" + std::to_string(c));
        acts.push_back("drag " + kDecor + "Controls/Panel/" + std::to_string(4 * c) + " " + kDecor + "Dish");
    }
    acts.push_back("click " + kDecor + "DoneBtn");
    acts.push_back("click " + kDecor + "WellDone/Menu");

    std::string out;
    for (const std::string& act : acts) {
        std::string what = act.substr(act.find(' ') + 1);
        std::string from = what.substr(0, what.find(' '));
        out += "wait-for " + from + "\nwait 0.5\n";
        bool inStep = from.rfind(kStage, 0) == 0 && from.rfind(kDecor, 0) != 0;
        if (inStep && act.rfind("drag", 0) == 0) out += "drag " + from + " -7,3.5  # let go far from everything\n";
        if (inStep) out += "wait 7\nexpect-active Canvas/Play/Hand\nwait-for " + from + "\n";
        out += act + "\n";
    }
    return out + beforeMenu + "wait-for Canvas/Dishes/Dish0\n";
}

struct Shape {
    const char* name;
    const char* window;
};
const Shape kShapes[] = {
    {"Tablet", "1024x768"},    {"BigTablet", "2048x1536"}, {"FullHd", "1920x1080"}, {"Hd", "1280x720"},
    {"Phone", "2340x1080"},    {"Wide", "2560x1080"},      {"Small", "800x600"},    {"Tiny", "640x480"},
    {"Portrait", "1080x1920"}, {"Square", "1080x1080"},
};

class MousePlay : public testing::TestWithParam<std::tuple<int, Shape>> {};

TEST_P(MousePlay, TheDishIsFinishedFromHomeToWellDone) {
    auto [dish, shape] = GetParam();
    auto steps = cooking(dish);
    ASSERT_TRUE(steps) << "no mouse script for dish " << dish << " (" << e2e::gameDishes().dishes[dish].name
                       << ", first scene " << e2e::gameDishes().dishes[dish].firstScene << ")";
    auto dir = e2e::freshDir("mouse-play");
    e2e::writeFile(dir / "play.txt", script(dish, *steps));
    std::string log = (dir / "log.txt").string();
    auto r = e2e::cookling(dir, {"--headless", "--scene", "Home", "--window", shape.window, "--script",
                                 (dir / "play.txt").string(), "--log-file", log});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const std::string& line : e2e::lines(e2e::readFile(log)))
        EXPECT_TRUE(line.rfind("warning:", 0) != 0 && line.rfind("error:", 0) != 0) << line;
}

// Played from the splash, the first dish (the noodles) ends in a house ad for another dish. The
// child presses the ad: the parental gate opens, and a tap beside it closes it; the ad's close
// button then leads on to the menu. Nothing on the way is a dead end for a child alone.
TEST(MousePlay, TheHouseAdAfterADishLetsTheChildThrough) {
    const std::string ad =
        "wait-for AdInterstitial/Frame/Creative\n"
        "expect-sprite AdInterstitial/Frame/Creative sprites/food/garlic_rice_plate.svg\n"
        "click AdInterstitial/Frame/Creative\nwait 1\nexpect-active AdInterstitial/Gate/Panel/Keys\n"
        "click -8.5,-4  # beside the gate\nwait 1\nexpect-inactive AdInterstitial/Gate/Panel/Keys\n"
        "wait-for AdInterstitial/Close\nclick AdInterstitial/Close\n";
    for (const char* window : {"1024x768", "2340x1080", "1080x1920"}) {
        SCOPED_TRACE(window);
        auto dir = e2e::freshDir("mouse-ad");
        e2e::writeFile(dir / "play.txt", script(0, *cooking(0), ad));
        std::string log = (dir / "log.txt").string();
        auto r = e2e::cookling(dir, {"--headless", "--scene", "Splash", "--window", window, "--script",
                                     (dir / "play.txt").string(), "--log-file", log});
        ASSERT_EQ(r.code, 0) << r.err;
        for (const std::string& line : e2e::lines(e2e::readFile(log)))
            EXPECT_TRUE(line.rfind("warning:", 0) != 0 && line.rfind("error:", 0) != 0) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDishOnEveryShape, MousePlay,
                         testing::Combine(testing::Range(0, e2e::gameDishes().count()), testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<MousePlay::ParamType>& info) {
                             return e2e::dishTestName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
