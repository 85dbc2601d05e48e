// The authors' tools on the game's own data and on a small data folder with one fault of each
// kind: --check-data finds them all and fails; --list-classes tells what a scene file may write.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"

namespace {

// Matches a fragment inside one output line, so an expectation can leave out what surrounds it,
// such as a folder path in front or the rest of a message. A fragment that spans two lines is
// never found.
bool hasLineWith(const std::string& text, const std::string& part) {
    for (const std::string& line : e2e::lines(text))
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(CheckData, TheGamesOwnDataIsClean) {
    auto dir = e2e::freshDir("check-assets");
    auto r = e2e::cookling(dir, {"--check-data"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // The colon and space before the zero matter: a count such as "10 faults" ends in "0 faults"
    // too, but does not contain ": 0 faults".
    EXPECT_TRUE(hasLineWith(r.out, ": 0 faults")) << r.out;
}

TEST(CheckData, ReportsEveryFaultOfABrokenDataFolderAndFails) {
    auto data = e2e::freshDir("check-broken");
    std::filesystem::create_directories(data / "scenes");
    std::filesystem::create_directories(data / "templates");
    // Five names, each with a file written below, which gives the "5 scenes" of the summary line.
    // SoupDecor is left out on purpose, because the dish list further down refers to it.
    e2e::writeFile(data / "scenes/build.json", R"({"scenes": ["Good", "NoJson", "Dangling", "Short", "Missing"]})");
    // The control: a sound scene among the broken ones, which must not turn up in the report.
    e2e::writeFile(data / "scenes/Good.json", R"({"objects": [{"name": "A"}]})");
    // The text stops inside the array, so no element can be named and the fault is expected at the
    // root, "$".
    e2e::writeFile(data / "scenes/NoJson.json", R"({"objects": [)");
    // Two bad targets in one listener list: both are expected, at onClick[0] and onClick[1], so
    // the check may not stop at a file's first fault.
    e2e::writeFile(data / "scenes/Dangling.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Button", "onClick": [{"target": "Nowhere", "component": "Object", "method": "SetActive", "arg": true},
                                       {"target": "Elsewhere", "component": "Object", "method": "SetActive", "arg": true}]}]}]})");
    // Two table items, one bowl result and one adding time.
    e2e::writeFile(data / "scenes/Short.json", R"({"objects": [{"name": "Step", "components": [
        {"type": "MixingManager", "TableItems": ["Step/I0", "Step/I1"], "BowlItems": ["Step/I0"],
         "AnimTime": [1]}], "children": [{"name": "I0"}, {"name": "I1"}]}]})");
    e2e::writeFile(data / "scenes/Missing.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Image", "sprite": "sprites/none.svg"}, {"type": "AudioSource", "clip": "sounds/none.sfx"}]},
        {"template": "Card"}]})");
    // The scene above uses this template, yet the unknown component type is expected under
    // Card.json, where an author would mend it.
    e2e::writeFile(data / "templates/Card.json", R"({"name": "Card", "components": [{"type": "Nothing"}]})");
    e2e::writeFile(data / "dishes.json", R"({"homeMusic": "music/home.score", "dishes": [{"name": "Soup",
        "card": "sprites/card.svg", "music": "music/soup.score", "firstScene": "Good", "decorScene": "SoupDecor",
        "book": {"insideCover": "sprites/in.svg", "pages": ["sprites/p0.svg"]}}]})");

    // The run gets a folder of its own, so its settings file stays out of the data being checked.
    auto dir = e2e::freshDir("check-broken-run");
    auto r = e2e::cookling(dir, {"--check-data", "--data", data.string()});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    // BowlItemsAnim is not written in Short.json at all and so counts as 0 entries against the 2
    // of TableItems. Fragments that end in a colon or "expected" leave the rest of the message
    // free.
    const std::vector<std::string> expected = {
        "NoJson.json: $: expected valid JSON",
        "Dangling.json: $.objects[0].components[0].onClick[0].target: expected a path to an object in this file "
        "(\"Nowhere\" names none)",
        "Dangling.json: $.objects[0].components[0].onClick[1].target: expected a path to an object in this file "
        "(\"Elsewhere\" names none)",
        "Short.json: Step: MixingManager.BowlItems has 1 entries, fewer than the 2 of TableItems",
        "Short.json: Step: MixingManager.BowlItemsAnim has 0 entries, fewer than the 2 of TableItems",
        "Short.json: Step: MixingManager.AnimTime has 1 entries, fewer than the 2 of TableItems",
        "sprite sprites/none.svg: cannot read",
        "audio clip sounds/none.sfx:",
        "Card.json: $.components[0].type: expected",
        "(Soup): scene \"SoupDecor\" is not in the build list",
        "sprite sprites/p0.svg: cannot read",
        "audio clip music/home.score:",
    };
    for (const std::string& fault : expected) EXPECT_TRUE(hasLineWith(r.out, fault)) << fault << "\n" << r.out;
    EXPECT_FALSE(hasLineWith(r.out, "Good.json")) << r.out;
    // The fragment ends before the fault total, so that number is not pinned here. NoJson counts
    // among the five scenes although it cannot be parsed.
    EXPECT_TRUE(hasLineWith(r.out, "check-data: 5 scenes, 1 templates: ")) << r.out;
}

TEST(ListClasses, NamesEveryComponentWithItsFieldsDefaultsAndMethods) {
    auto dir = e2e::freshDir("list-classes");
    auto r = e2e::cookling(dir, {"--list-classes"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Each entry is looked for in the whole listing, so a field line is not tied to its class.
    for (const char* line :
         {"MixingManager : Component", "  TableItems: list of object (a path) = []", "  MixingToolID: int = 5",
          "  startDelay: float = 1", "  levelName: string = \"\"",
          "  OnComplete: scene event (listeners) = 0 listeners", "  InitLevel()",
          "  parallel: TableItems BowlItems BowlItemsAnim DragItems TextArr AnimTime", "MenuManager : Component",
          "  SelectScene(int)", "DishMenu : Component", "  pitch: vec2 = [420, 420]"})
        EXPECT_TRUE(hasLineWith(r.out, line)) << line;
}

}  // namespace
