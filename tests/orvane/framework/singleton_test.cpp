// The component singleton.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/reflection.h"
#include "orvane/framework/singleton.h"
#include "tests/testkit/testkit.h"

namespace {

// Counts what the singleton base does with each copy. The counters are static because the copies
// under test may be destroyed before they are read.
struct Jukebox : Orvane::Common::Singleton<Jukebox> {
    COOKLING_COMPONENT(Jukebox, Orvane::Common::Singleton<Jukebox>)
    static inline int inits = 0;
    static inline int skippedSetUps = 0;  // copies that found themselves surplus at creation

protected:
    void awake() override {
        // The base step must run first: it decides whether this copy is the instance or surplus,
        // and WillBeDestroyed reports that decision.
        Singleton::awake();
        if (WillBeDestroyed()) ++skippedSetUps;
    }
    void Ini() override { ++inits; }
};
COOKLING_DEFINE_COMPONENT(Jukebox)

// Reads the singleton from its creation step, before the copies below it have run theirs.
struct EarlyReader : engine::Component {
    COOKLING_COMPONENT(EarlyReader, engine::Component)
    static inline Jukebox* seen = nullptr;
    void awake() override { seen = Jukebox::Instance(); }
};
COOKLING_DEFINE_COMPONENT(EarlyReader)

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes and templates name components by type in JSON, so both classes have to be
        // registered before any world loads one.
        engine::ClassDB::add<Jukebox>();
        engine::ClassDB::add<EarlyReader>();
        // Statics outlive a test, so without this reset the counts would depend on which tests ran
        // earlier.
        Jukebox::inits = Jukebox::skippedSetUps = 0;
    }
    // Held by pointer so that a test can destroy the world and build another over a different data
    // folder.
    std::unique_ptr<testkit::TestWorld> tw = std::make_unique<testkit::TestWorld>();
};

TEST_F(SingletonTest, WithoutCopyOrTemplateInstanceCreatesOneNamedAfterTheClass) {
    // This has to come before the first Instance call, which would create the object.
    EXPECT_FALSE(Jukebox::UnSafeInstance()) << "nothing registered yet";
    EXPECT_TRUE(tw->world().findAll<Jukebox>().empty()) << "UnSafeInstance creates nothing";
    Jukebox* j = Jukebox::Instance();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->name(), "Jukebox");
    EXPECT_EQ(Jukebox::Instance(), j);
    EXPECT_EQ(Jukebox::inits, 1);
    EXPECT_EQ(j->object().scene(), &tw->scenes().survivorScene()) << "survives scene loads";
}

TEST_F(SingletonTest, ASearchKeepsTheFirstCopyAndDestroysTheOthers) {
    // The reader sits on the parent, so its awake runs before those of its children. Instance then
    // finds two copies that haven't registered, and must choose First.
    tw->load(R"([{"name": "Reader", "components": [{"type": "EarlyReader"}], "children": [
                 {"name": "First", "components": [{"type": "Jukebox"}]},
                 {"name": "Second", "components": [{"type": "Jukebox"}]}]}])");
    ASSERT_NE(EarlyReader::seen, nullptr);
    EXPECT_EQ(EarlyReader::seen->name(), "First");
    EXPECT_EQ(Jukebox::Instance(), EarlyReader::seen);
    EXPECT_EQ(Jukebox::inits, 1) << "the copy found by the search still runs Ini once, at its creation step";
    // Destruction takes effect with the frame, so the surplus copy is looked for only afterwards.
    tw->frames(1);
    EXPECT_FALSE(tw->world().find("Reader/Second"));
    EXPECT_EQ(tw->world().findAll<Jukebox>().size(), 1u);
}

TEST_F(SingletonTest, ACopyInALaterSceneDestroysItselfWithoutIni) {
    tw->load(R"([{"name": "Original", "components": [{"type": "Jukebox"}]}])", "One");
    // Taken before the second load, so the later comparison shows that the copy didn't take its
    // place.
    Jukebox* original = Jukebox::Instance();
    tw->load(R"([{"name": "Copy", "components": [{"type": "Jukebox"}]}])", "Two");
    EXPECT_EQ(Jukebox::skippedSetUps, 1);
    EXPECT_EQ(Jukebox::Instance(), original);
    EXPECT_EQ(Jukebox::inits, 1);
    tw->frames(1);
    EXPECT_FALSE(tw->world().find("Copy"));
    EXPECT_TRUE(tw->world().find("Original")) << "the instance survived the load";
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedOnTheNextRead) {
    Jukebox* first = Jukebox::Instance();
    tw->world().destroy(first->objectRef());
    tw->frames(1);
    EXPECT_FALSE(Jukebox::UnSafeInstance()) << "the registered reference reads as none once destroyed";
    Jukebox* second = Jukebox::Instance();
    ASSERT_NE(second, nullptr);
    // Ini has run once for each of the two instances.
    EXPECT_EQ(Jukebox::inits, 2);
}

// The template's object has a name of its own, which shows that it was used in place of the plain
// object named "Jukebox". An inactive template must get exactly one Ini as well.
TEST_F(SingletonTest, ATemplateIsInstantiatedAndAnInactiveOneStillGetsIni) {
    namespace fs = std::filesystem;
    for (bool active : {true, false}) {
        fs::path data = fs::path(testing::TempDir()) / ("singleton_" + std::to_string(active));
        fs::create_directories(data / "templates/Singleton");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the world reads it.
        std::ofstream(data / "templates/Singleton/Jukebox.json")
            << R"({"name": "JukeboxFromTemplate", "active": )" << (active ? "true" : "false")
            << R"(, "components": [{"type": "Jukebox"}]})";
        // The old world has to go first: a plain assignment would build the new one while the old
        // one was still alive.
        tw.reset();
        tw = std::make_unique<testkit::TestWorld>(data.string());
        // Each pass must count its own single Ini.
        Jukebox::inits = 0;
        Jukebox* j = Jukebox::Instance();
        ASSERT_NE(j, nullptr) << active;
        EXPECT_EQ(j->name(), "JukeboxFromTemplate");
        EXPECT_EQ(Jukebox::inits, 1) << active;
    }
}

}  // namespace
