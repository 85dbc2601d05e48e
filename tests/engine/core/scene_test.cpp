// Scene files: loading, timing, survivors, async progress, templates, references, events and errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scene_manager.h"
#include "tests/engine/core/probe.h"
#include "tests/testkit/testkit.h"

using coretest::journal;
using coretest::Probe;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A data folder of its own, with templates, removed after the test.
class Scenes : public testing::Test {
protected:
    // Static because it runs while the members are still being initialised: it fills the folder
    // first, and its result is the path from which the world is built.
    static std::string makeDataDir(const testkit::TempDir& folder) {
        const auto& dir = folder.path();
        // Opening an ofstream doesn't create folders, so they are made first. Singleton stays
        // empty, for the lookup of a template that isn't there.
        std::filesystem::create_directories(dir / "templates" / "Singleton");
        // Each stream is a temporary, closed and flushed at the end of its statement. The button
        // refers to its root by the template's own name, "Panel", which must still work when an
        // instance is given another name.
        std::ofstream(dir / "templates" / "Panel.json") << R"({"name": "Panel", "children": [
            {"name": "Button", "components": [{"type": "Probe", "label": "button", "other": "Panel"}]}]})";
        // Broken is valid JSON with an unknown component class, while CutShort just below ends in
        // the middle of a key. The two must lead to different errors.
        std::ofstream(dir / "templates" / "Broken.json") << R"({"name": "X", "components": [{"type": "Nope"}]})";
        std::ofstream(dir / "templates" / "CutShort.json") << R"({"name": "X", "compo)";
        // The label, number and amount here are the defaults that instances are later checked to
        // keep or override.
        std::ofstream(dir / "templates" / "Card.json") << R"({"name": "Card",
            "components": [{"type": "Probe", "label": "card", "number": 1, "amount": 0.5}],
            "children": [{"name": "Face", "components": [{"type": "Probe", "label": "face", "other": "Card"}]}]})";
        // A template holding an instance of another one. Its override for Face uses a path that
        // starts at Deck, not at Card, and replaces the reference to "Card" that Face would
        // otherwise have.
        std::ofstream(dir / "templates" / "Deck.json") << R"({"name": "Deck", "children": [
            {"template": "Card", "name": "Top", "set": {"Face": {"Probe": {"other": "Deck/Spot", "number": 9}}}},
            {"name": "Spot"}]})";
        // Templates that multiply: Fan<k> holds ten Fan<k-1>; Fan5 alone would be 111,111 objects.
        std::ofstream(dir / "templates" / "Fan0.json") << R"({"name": "Leaf"})";
        // Each step is ten times the last plus one root: Fan0 is 1 object, Fan1 is 11, Fan2 is 111
        // and Fan4 is 11,111. Only Fan5 passes the limit of 100,000, although every file is tiny.
        for (int k = 1; k <= 5; ++k) {
            std::string children;
            for (int i = 0; i < 10; ++i)
                children += std::string(i ? ", " : "") + "{\"template\": \"Fan" + std::to_string(k - 1) + "\"}";
            std::ofstream(dir / "templates" / ("Fan" + std::to_string(k) + ".json"))
                << "{\"name\": \"Fan\", \"children\": [" + children + "]}";
        }
        // Scene files that are no JSON text.
        std::filesystem::create_directories(dir / "scenes" / "Folder.json");
        // The explicit length keeps the bytes after the first NUL, which a plain C string would
        // drop. The text before it is a complete JSON object of 15 characters, so a reader that
        // stopped at the NUL would accept the file; the error is expected to name offset 15.
        std::ofstream(dir / "scenes" / "Junk.json", std::ios::binary)
            << std::string("{\"objects\": []}\0\x01\xff garbage", 27);
        return dir.string();
    }
    // The class must be registered before any scene that names "Probe" is loaded. The journal
    // outlives each test, so entries of the previous one are dropped here.
    void SetUp() override {
        engine::ClassDB::add<Probe>();
        journal().clear();
    }
    testkit::TempDir data_;  // outlives the world built on it
    testkit::TestWorld t{makeDataDir(data_)};
};

TEST_F(Scenes, ALoadTakesEffectAfterTheCurrentFrameAndReplacesAllButSurvivors) {
    // Added before First is loaded, which makes Second index 0 and First index 1 in the build
    // list. Both indexes are used below.
    t.addScene("Second", R"([{"name": "S", "components": [{"type": "Probe", "label": "s"}]}])");
    t.load(R"([{"name": "Stay", "components": [{"type": "Probe", "label": "stay"}]},
               {"name": "Go", "components": [{"type": "Probe", "label": "go"}]}])",
           "First");
    // Marks Stay to survive the change of scene; Go is left unmarked as the counterpart.
    t.world().dontDestroyOnLoad(t.obj("Stay").ref());
    EXPECT_EQ(t.scenes().activeSceneName(), "First");

    // Drops the awake and enable entries of the first load, so the list checked below begins with
    // the frame that performs the change.
    journal().clear();
    t.scenes().loadScene("Second");
    EXPECT_TRUE(t.world().find("Go")) << "nothing changes before the frame ends";
    t.frames(1);
    EXPECT_EQ(t.scenes().activeSceneName(), "Second");
    EXPECT_EQ(t.scenes().activeSceneIndex(), 0) << "Second was listed first";
    EXPECT_FALSE(t.world().find("Go"));
    EXPECT_TRUE(t.world().find("Stay"));
    EXPECT_TRUE(t.world().find("S"));
    EXPECT_EQ(t.scenes().sceneCount(), 1);
    // Start comes in an object's first frame, so Stay and Go still start before the old scene is
    // taken down. Then Go is disabled and destroyed, and only after that does S awake. S has no
    // start entry yet, and Stay has no disable or destroy entry.
    EXPECT_THAT(journal(), ElementsAre("stay:start", "go:start", "go:disable", "go:destroy", "s:awake", "s:enable"));

    // Index 1 is First, so this load brings Go back beside the scene that is already active.
    t.scenes().loadScene(1, engine::LoadMode::Additive);
    t.frames(1);
    EXPECT_EQ(t.scenes().sceneCount(), 2);
    EXPECT_EQ(t.scenes().activeSceneName(), "Second") << "an additive load leaves the active scene";
    EXPECT_TRUE(t.world().find("Go"));
}

TEST_F(Scenes, AsyncLoadReportsRealProgressOverSeveralFrames) {
    std::string objects;
    // Builds {"name": "O0"} to {"name": "O39"}, with a comma before each but the first.
    for (int i = 0; i < 40; ++i) objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"("})";
    t.addScene("Big", "[" + objects + "]");
    // A small budget per frame spreads the load over several frames, so that there is progress to
    // observe.
    t.scenes().unitsPerFrame = 10;
    auto op = t.scenes().loadSceneAsync("Big");
    std::vector<float> progress;
    // The bound of 20 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 20 && !op->isDone(); ++i) {
        t.frames(1);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(progress.size(), 5u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // After the second frame the load must still be short of 0.9, the value at which a finished
    // but not yet activated load waits. This rules out progress that jumps straight to the end.
    EXPECT_LT(progress[1], 0.9f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(t.scenes().activeSceneName(), "Big");
    EXPECT_TRUE(t.world().find("O39"));
}

TEST_F(Scenes, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    t.addScene("Small", R"([{"name": "Only"}])");
    auto op = t.scenes().loadSceneAsync("Small");
    // Set before the first frame runs, since a scene this small could otherwise be activated at
    // once.
    op->allowSceneActivation = false;
    // Several frames pass to show that the load stays held, not merely that it is slow.
    t.frames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // Until activation, the objects of the new scene can't be found in the world.
    EXPECT_FALSE(t.world().find("Only"));
    op->allowSceneActivation = true;
    t.frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(t.world().find("Only"));
}

TEST_F(Scenes, AFailedAsyncLoadIsReportedOnceAndLeavesTheCurrentScene) {
    t.load(R"([{"name": "Here"}])", "Here");
    // The first object is good and the second names an unknown class, so the load fails after some
    // of the scene has been built.
    t.addScene("Broken", R"([{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}])");
    // The smallest budget lets A be built well before the load reaches B.
    t.scenes().unitsPerFrame = 1;
    auto op = t.scenes().loadSceneAsync("Broken");
    for (int i = 0; i < 10 && !op->isDone(); ++i) t.frames(1);
    // A failed load also counts as done, so code that waits on isDone() has to ask failed() as
    // well.
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(t.log().errors().size(), 1u);
    // Indexes in error paths start at 0: objects[1] is B.
    EXPECT_THAT(op->error(), HasSubstr("$.objects[1].components[0].type"));
    EXPECT_TRUE(t.world().find("Here"));
    EXPECT_FALSE(t.world().find("A")) << "the part already built is gone";
}

TEST_F(Scenes, FieldsReferencesAndTemplatesAreReadFromTheFile) {
    // Reader refers to objects by paths from the top of the file, including one into the inside of
    // a template instance under its new name, MyPanel. Its three listeners cover a fixed argument,
    // an argument passed on from the caller, and a method of the object itself instead of a
    // component.
    t.load(R"([
      {"name": "Canvas", "children": [
        {"template": "Panel", "name": "MyPanel"},
        {"name": "Target"},
        {"name": "Reader", "components": [{"type": "Probe", "label": "reader", "number": 7, "amount": 2.5,
          "numbers": [3, 1, 2], "other": "Canvas/Target", "peer": "Canvas/MyPanel/Button",
          "onPoke": [{"target": "Canvas/MyPanel/Button", "component": "Probe", "method": "TakeInt", "arg": 4},
                     {"target": "Canvas/Reader", "component": "Probe", "method": "TakeObject", "dynamic": true},
                     {"target": "Canvas/Target", "component": "Object", "method": "SetActive", "arg": false}]}]}
      ]}])");
    Probe& r = t.comp<Probe>("Canvas/Reader");
    EXPECT_EQ(r.number, 7);
    EXPECT_FLOAT_EQ(r.amount, 2.5f);
    EXPECT_THAT(r.numbers, ElementsAre(3, 1, 2));
    EXPECT_EQ(r.other->name(), "Target");
    // The path in the file names only an object; the type of the field decides that its Probe is
    // what the reference holds.
    EXPECT_EQ(r.peer->label, "button");
    EXPECT_EQ(r.peer->other->name(), "MyPanel") << "paths inside a template start at the template's root";
    EXPECT_EQ(r.onPoke.persistentCount(), 3);

    // Loading has already written awake and enable entries, which would mix with those of the
    // listeners.
    journal().clear();
    // The argument given here reaches only the listener marked dynamic, which journals Target.
    // TakeInt gets the 4 stored in the file whatever the caller passes.
    r.onPoke.invoke(engine::ObjectRef(&t.obj("Canvas/Target")));
    EXPECT_THAT(journal(), ElementsAre("button:TakeInt 4", "reader:TakeObject Target"));
    // The third listener switched Target off, and a search of the world doesn't return inactive
    // objects.
    EXPECT_FALSE(t.world().find("Canvas/Target"));
}

TEST_F(Scenes, AnInstanceOverridesListedFieldsAndAddsChildrenWithTheFilesReferences) {
    // In "set", "." is the root of the instance and "Face" a path below that root. References
    // inside the overrides and the added children are paths of this file, so they begin with the
    // instance's name, C2. One points at Extra, which the same instance adds, and Extra points
    // back at Face.
    t.load(R"([
      {"name": "Target"},
      {"template": "Card", "name": "C2",
       "set": {".": {"Probe": {"number": 2, "other": "Target"}},
               "Face": {"Probe": {"peer": "C2/Extra", "enabled": false}}},
       "children": [{"name": "Extra", "components": [{"type": "Probe", "label": "extra", "other": "C2/Face"}]}]},
      {"template": "Card", "name": "C1", "set": {"Face": {"active": false}}}])");
    // Only number and other are listed for the root, so label and amount must come from the
    // template.
    Probe& root = t.comp<Probe>("C2");
    EXPECT_EQ(root.number, 2);
    EXPECT_EQ(root.other, t.obj("Target").ref());
    EXPECT_EQ(root.label, "card") << "fields not listed keep the template's value";
    EXPECT_FLOAT_EQ(root.amount, 0.5f);

    engine::Object& face = t.obj("C2/Face");
    // Face carries values from both sides: other comes from the template, peer and enabled from
    // the scene's override.
    Probe& faceProbe = *face.getComponent<Probe>();
    EXPECT_EQ(faceProbe.other, t.obj("C2").ref()) << "the template's own references still point into the instance";
    EXPECT_EQ(faceProbe.peer.get(), &t.comp<Probe>("C2/Extra"));
    EXPECT_FALSE(faceProbe.enabled());
    EXPECT_EQ(t.comp<Probe>("C2/Extra").other, face.ref());
    // The template's one child, Face, has index 0, so the added one is at 1.
    EXPECT_EQ(t.obj("C2").transform().child(1)->name(), "Extra") << "added after the template's children";

    EXPECT_EQ(t.comp<Probe>("C1").number, 1) << "another instance of the template keeps its values";
    EXPECT_FALSE(t.comp<Probe>("C1").other);
    // Searched through the parent's transform because this Face is inactive and a search of the
    // world would not return it.
    engine::ObjectRef hidden = t.obj("C1").transform().find("Face");
    EXPECT_FALSE(hidden->activeSelf());
    // Switching an object off leaves the component's own enabled flag alone.
    EXPECT_TRUE(hidden->getComponent<Probe>()->enabled());
    // In C2 the probe of Face is disabled but its object is active, so it awakes without being
    // enabled. In C1 the object itself is inactive, so its probe doesn't even awake and only the
    // card's two entries appear.
    EXPECT_THAT(journal(), ElementsAre("card:awake", "card:enable", "face:awake", "extra:awake", "extra:enable",
                                       "card:awake", "card:enable"));
}

TEST_F(Scenes, AnInstanceInsideATemplateOverridesWithThatTemplatesPathsAndChildrenGoWhereTheyAreNamed) {
    // Here "children" is an object instead of an array: each key is a path inside the instance,
    // with "." for the root, and its value is the list to add there. The sticker's own reference
    // is still a path of this file, though it ends up deep inside a template.
    t.load(R"([{"template": "Deck", "name": "D", "children": {
        "Top/Face": [{"name": "Sticker", "components": [{"type": "Probe", "label": "sticker", "other": "D/Spot"}]}],
        ".": [{"name": "Tail"}]}}])");
    Probe& face = t.comp<Probe>("D/Top/Face");
    // Deck's override says "Deck/Spot", and in an instance named D that is D/Spot.
    EXPECT_EQ(face.other, t.obj("D/Spot").ref());
    EXPECT_EQ(face.number, 9);
    EXPECT_EQ(t.comp<Probe>("D/Top").label, "card");
    EXPECT_EQ(t.comp<Probe>("D/Top/Face/Sticker").other, t.obj("D/Spot").ref());
    // Top and Spot come from the template as 0 and 1, so Tail follows at 2.
    EXPECT_EQ(t.obj("D").transform().child(2)->name(), "Tail");
}

TEST_F(Scenes, AListenerWhoseTargetIsGoneOrThatThrowsLogsOneLineAndTheOthersStillRun) {
    // The listeners in the file are ordered so that a working one follows two that fail: the first
    // loses its target, the second throws and the third must still run.
    t.load(R"([{"name": "A", "components": [{"type": "Probe", "label": "a", "onPoke": [
                 {"target": "B", "component": "Probe", "method": "Ping"},
                 {"target": "A", "component": "Probe", "method": "Fail"},
                 {"target": "A", "component": "Probe", "method": "Ping"}]}]},
               {"name": "B", "components": [{"type": "Probe", "label": "b"}]}])");
    auto& poke = t.comp<Probe>("A").onPoke;
    // Listeners added from code run after those of the file. The throwing one again comes before a
    // working one, to show that it doesn't stop the rest.
    poke.addListener([](const engine::Arg&) { throw std::runtime_error("code listener failed"); });
    poke.addListener([](const engine::Arg&) { journal().push_back("code:after"); });
    t.world().destroy(t.obj("B").ref());
    // A frame passes so that B is really gone, and then both records are cleared. What is checked
    // below comes from the single invoke().
    t.frames(1);
    journal().clear();
    t.log().clear();
    poke.invoke();
    EXPECT_THAT(journal(), ElementsAre("a:Ping", "code:after"));
    const auto errors = t.log().errors();
    // Five listeners run: two reach the journal and three leave an error line each. The ASSERT
    // protects the indexing that follows.
    ASSERT_EQ(errors.size(), 3u);
    // With the target gone there is no object name to print, so this line begins with the class,
    // while the next one begins with the object A.
    EXPECT_EQ(errors[0], "Probe.Ping: target object is missing or destroyed");
    EXPECT_EQ(errors[1], "A.Probe.Fail: listener failed");
    EXPECT_THAT(errors[2], HasSubstr("code listener failed"));
    t.frames(2);  // the game carries on
    EXPECT_GE(t.comp<Probe>("A").updates, 2);
}

// One row of the table of broken scenes. The pointers refer to string literals, which live as long
// as the program.
struct BadScene {
    const char* json;
    const char* path;      // JSON path named by the error
    const char* expected;  // what the error says was expected
};
// Test names show the case, not its bytes.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.path << ": " << c.expected; }

// Combines the fixture with a table row, so each row runs as a test of its own, with a fresh world
// and data folder. The rows can therefore use the templates written there, such as Card.
class SceneErrors : public Scenes, public testing::WithParamInterface<BadScene> {};

TEST_P(SceneErrors, NameTheFileTheJsonPathAndWhatWasExpected) {
    t.load(R"([{"name": "Before"}])", "Before");
    t.addScene("Bad", GetParam().json);
    // Loading "Before" may have left lines in the log; from here on exactly one error is allowed.
    t.log().clear();
    t.scenes().loadScene("Bad");
    t.frames(1);
    auto errors = t.log().errors();
    ASSERT_EQ(errors.size(), 1u);
    // A scene added as text has no file, so the error names it with "(source)".
    EXPECT_THAT(errors[0], HasSubstr("Bad (source)"));
    // A substring is enough, so a row may give only the beginning of a long message, as the one
    // for RectTransform does.
    EXPECT_THAT(errors[0], HasSubstr(std::string(GetParam().path) + ": expected " + GetParam().expected));
    EXPECT_EQ(t.scenes().activeSceneName(), "Before") << "a broken scene leaves the current one";
    EXPECT_TRUE(t.world().find("Before"));
}

// Most rows change one thing in a small valid scene. The bad colours keep six characters after the
// #, but have signs, spaces or a 0x prefix that common number parsers accept. Numbers sit just
// past a limit: 2147483648 is one above the largest 32-bit int, and fit 4 is one past the last of
// four names, counted from 0. The value 4294967296 is 2 to the power of 32, which would turn into
// a valid 0 if it were cut to 32 bits before the check.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneErrors,
    testing::Values(
        BadScene{R"({"objects": [{"name": 5}]})", "$.objects[0].name", "a string"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "$.objects[0].components[0].type",
                 "a known component class"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbers": [1, "x"]}]}]})",
                 "$.objects[0].components[0].numbers[1]", "a whole number"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "nmber": 1}]}]})",
                 "$.objects[0].components[0].nmber", "a known field"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "A/Missing"}]}]})",
                 "$.objects[0].components[0].other", "a path to an object in this file"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPoke": [
                    {"target": "A", "component": "Probe", "method": "TakeInt"}]}]}]})",
                 "$.objects[0].components[0].onPoke[0].arg", "an argument for TakeInt"},
        BadScene{R"({"objects": [{"template": "Missing"}]})", "$.objects[0].template", "an existing template"},
        BadScene{R"({"objects": [{"template": "../../etc/passwd"}]})", "$.objects[0].template",
                 "a template name inside the templates folder"},
        BadScene{R"({"objects": [{"template": "Card", "set": {"Back": {"Probe": {}}}}]})", "$.objects[0].set[\"Back\"]",
                 "a path to an object inside the template"},
        BadScene{R"({"objects": [{"template": "Card", "set": {".": {"Nope": {}}}}]})", "$.objects[0].set[\".\"].Nope",
                 "a known component class"},
        BadScene{R"({"objects": [{"template": "Card", "set": {"Face": {"RectTransform": {}}}}]})",
                 "$.objects[0].set[\"Face\"].RectTransform", "a component of the object (\"Card/Face\" has no"},
        BadScene{R"({"objects": [{"template": "Card", "set": {"Face": {"Probe": {"nmber": 1}}}}]})",
                 "$.objects[0].set[\"Face\"].Probe.nmber", "a known field"},
        BadScene{R"({"objects": [{"template": "Card", "set": {".": {"Probe": {"other": "Card/Back"}}}}]})",
                 "$.objects[0].set[\".\"].Probe.other", "a path to an object in this file"},
        BadScene{R"({"objects": [{"template": "Card", "children": {"Back": []}}]})", "$.objects[0].children[\"Back\"]",
                 "a path to an object inside the template"},
        BadScene{R"({"objects": [{"template": "Card", "components": []}]})", "$.objects[0].components",
                 "one of template, name"},
        BadScene{R"({"objects": [{"name": "A", "transform": {"position": [1]}}]})", "$.objects[0].transform.position",
                 "an array of 2 to 3 numbers"},
        BadScene{R"({"objects": [{"name": "A"})", "$", "valid JSON"},
        // Colours are hex digits to the end, numbers within their field's range.
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#ff00zz"}]}]})",
                 "$.objects[0].components[0].color", "a colour"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#-00001"}]}]})",
                 "$.objects[0].components[0].color", "a colour"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "# 1 2 3"}]}]})",
                 "$.objects[0].components[0].color", "a colour"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#0x00ff"}]}]})",
                 "$.objects[0].components[0].color", "a colour"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": {"r": 1, "q": 0}}]}]})",
                 "$.objects[0].components[0].color.q", "one of the members r, g, b, a"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "sortingOrder": 1e15}]}]})",
                 "$.objects[0].components[0].sortingOrder", "a whole number from -2147483648 to 2147483647"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPoke": [
                    {"target": "A", "component": "Probe", "method": "TakeInt", "arg": 2147483648}]}]}]})",
                 "$.objects[0].components[0].onPoke[0].arg", "a whole number from -2147483648 to 2147483647"},
        // An enumeration's number is the place of one of its names.
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "fit": 4}]}]})",
                 "$.objects[0].components[0].fit",
                 R"(an enumeration value (a number from 0 to 3, "Stretch", "Contain", "Cover", "TileX"))"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "fit": 4294967296}]}]})",
                 "$.objects[0].components[0].fit", "an enumeration value (a number from 0 to 3"},
        BadScene{R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0]}}]})",
                 "$.objects[0].transform.position[0]", "a number of at most 3.40282e+38 in size"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "../../etc/passwd"}]}]})",
                 "$.objects[0].components[0].sprite", "a sprite path inside the data folder"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "/etc/passwd"}]}]})",
                 "$.objects[0].components[0].sprite", "a sprite path inside the data folder"},
        BadScene{R"({"things": []})", "$.objects", "an array of objects"}));

// A scene nested `depth` levels deep.
std::string nested(int depth) {
    // The innermost object adds a level, so the result is depth + 1 objects deep: nested(1) gives
    // N holding Bottom. The closing loop has to run as often as the opening one.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Bottom"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return "[" + text + "]";
}

TEST_F(Scenes, HostileFilesFailToLoadWithAnErrorSayingWhatTheyAre) {
    // Unlike the table above, the source is a std::string, because nested() builds its text at run
    // time.
    struct Case {
        const char* name;
        std::string source;  // empty: the file of that name in the data folder
        std::string error;
    };
    // Deep is far over the nesting limit and Fan is over the object limit through templates alone.
    // Junk and Folder need real entries on disk, since their errors are about the file itself.
    const Case cases[] = {
        {"Deep", nested(20'000), ": expected objects nested at most 100 deep"},
        {"Fan", R"([{"template": "Fan5"}])", "expected at most 100000 objects in one load (templates Fan5 > Fan4"},
        {"Junk", "", "scenes/Junk.json: has a NUL byte at offset 15, so it is no JSON text"},
        {"Folder", "", "scenes/Folder.json: is a folder, not a data file"},
    };
    // A scene that isn't in the build list is refused by name before its file matters, so these
    // two are listed by hand. The others enter through addScene().
    t.scenes().setBuildList({"Junk", "Folder"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew in each round, so that every case starts from the same active scene and
        // proves that it was left in place.
        t.load(R"([{"name": "Before"}])", "Before");
        if (!c.source.empty()) t.addScene(c.name, c.source);
        t.log().clear();
        // Both the request and the frame after it are needed, because loadScene() only takes
        // effect at the end of a frame.
        t.scenes().loadScene(c.name);
        t.frames(1);
        const auto errors = t.log().errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.error));
        EXPECT_EQ(t.scenes().activeSceneName(), "Before");
        EXPECT_TRUE(t.world().find("Before"));
    }
}

TEST_F(Scenes, NestingJustWithinTheLimitLoads) {
    // 99 wrappers and Bottom make 100 levels, exactly the limit named in the error above.
    t.load(nested(99), "Deep");
    EXPECT_TRUE(t.world().find("Bottom"));
}

TEST_F(Scenes, ABrokenTemplateInsideASceneNamesTheTemplateFile) {
    t.addScene("UsesBroken", R"([{"template": "Broken"}])");
    t.scenes().loadScene("UsesBroken");
    t.frames(1);
    auto errors = t.log().errors();
    ASSERT_EQ(errors.size(), 1u);
    // The path starts again at $ for the template's own file, so it leads to the faulty line there
    // and not to the scene's reference to it.
    EXPECT_THAT(errors[0], HasSubstr("Broken.json: $.components[0].type: expected a known component class"));
}

TEST_F(Scenes, ACutShortTemplateIsReportedBrokenNotMissing) {
    t.addScene("UsesCutShort", R"([{"template": "CutShort"}])");
    t.scenes().loadScene("UsesCutShort");
    t.frames(1);
    auto errors = t.log().errors();
    // One line comes from reading the template and a second from the scene that wanted it. The
    // second must say that the template is broken, as calling it missing would send the reader
    // looking for a file that is there.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("CutShort.json: $: expected valid JSON"));
    EXPECT_THAT(errors[1], HasSubstr("templates/CutShort.json is broken"));
    EXPECT_THAT(errors[1], Not(HasSubstr("an existing template")));
}

TEST_F(Scenes, TemplatesLoadByResourcePathAndInstantiateWithTheirCreationSteps) {
    // The folder Singleton exists but is empty, so this asks for a missing file in an existing
    // folder. The result is a null pointer.
    EXPECT_EQ(t.world().loadTemplate("Singleton/Nothing"), nullptr);
    auto panel = t.world().loadTemplate("Panel");
    ASSERT_NE(panel, nullptr);
    // No scene was loaded in this test, so the journal holds only what the two instances write;
    // loading the template adds nothing.
    engine::ObjectRef a = t.world().instantiate(*panel);
    engine::ObjectRef b = t.world().instantiate(*panel);
    EXPECT_THAT(journal(), ElementsAre("button:awake", "button:enable", "button:awake", "button:enable"));
    // "Panel" is resolved anew for each instance. If the reference were shared, both buttons would
    // point at the same root.
    EXPECT_EQ(a->transform().find("Button")->getComponent<Probe>()->other, a);
    EXPECT_EQ(b->transform().find("Button")->getComponent<Probe>()->other, b);
}

TEST_F(Scenes, ATemplateFirstReadWhileASceneBuildsOutlivesThatScenesFile) {
    // The template is read for the first time here, in the middle of building a scene. Whatever is
    // kept of it must not point into the text of that scene's file.
    t.load(R"([{"template": "Card", "name": "First"}])", "First");
    std::string many;  // a file that takes over the memory the first one was read into
    for (int i = 0; i < 2000; ++i)
        many += std::string(i ? "," : "") + R"({"name": "an object with a long name )" + std::to_string(i) + R"("})";
    t.load("[" + many + "]", "Many");
    // Uses the template again after the first scene and its text are gone. Stale pointers would
    // show up as wrong labels or a wrong reference below.
    t.load(R"([{"template": "Card", "name": "Again"}])", "Again");
    EXPECT_EQ(t.comp<Probe>("Again").label, "card");
    EXPECT_EQ(t.comp<Probe>("Again/Face").label, "face");
    EXPECT_EQ(t.comp<Probe>("Again/Face").other, t.obj("Again").ref());
}

TEST_F(Scenes, AnUnknownSceneNameIsAnErrorLineAndNothingElse) {
    t.load(R"([{"name": "Here"}])", "Here");
    t.scenes().loadScene("Nowhere");
    t.frames(1);
    // The whole list is compared, so a second line about the same failure would also fail the
    // test.
    EXPECT_THAT(t.log().errors(), ElementsAre("load scene \"Nowhere\": scene \"Nowhere\" is not in the build list"));
    EXPECT_TRUE(t.world().find("Here"));
}

}  // namespace
