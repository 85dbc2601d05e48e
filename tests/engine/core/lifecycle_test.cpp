// Lifecycle order, deferred destruction, handle safety and callback isolation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/testkit/testkit.h"

using coretest::journal;
using coretest::Probe;
using testing::ElementsAre;

namespace {

// Gives each test its own world and an empty journal. The probes write their hook calls into that
// journal, and the tests compare it with the expected order.
class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before a scene is loaded, because the scene texts name the component type
        // "Probe" and the loader must be able to find it.
        engine::ClassDB::add<Probe>();
        // The journal is shared between tests, so lines left by the previous one would break the
        // exact comparisons.
        journal().clear();
    }
    testkit::TestWorld t;
};

TEST_F(Lifecycle, HooksRunInSceneFileOrderDepthFirstAndStartBeforeFirstUpdate) {
    t.load(R"([
      {"name": "A", "components": [{"type": "Probe", "label": "a"}],
       "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]}]},
      {"name": "B", "components": [{"type": "Probe", "label": "b"}]},
      {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]}
    ])");
    // Loading runs awake and enable for one object before going on to its child, and runs no start
    // yet. "Off" is inactive and leaves no line.
    EXPECT_THAT(journal(), ElementsAre("a:awake", "a:enable", "a1:awake", "a1:enable", "b:awake", "b:enable"));
    journal().clear();
    t.frames(1);
    EXPECT_THAT(journal(), ElementsAre("a:start", "a1:start", "b:start"));
    // Start and the first update fall in the same frame. Updates are only counted here; they enter
    // the journal when noteUpdates is set.
    EXPECT_EQ(t.comp<Probe>("A").updates, 1);

    // An inactive object's creation step waits for its first activation.
    journal().clear();
    engine::ObjectRef off = t.world().scenes().activeScene().roots().back()->ref();
    off->setActive(true);
    EXPECT_THAT(journal(), ElementsAre("off:awake", "off:enable"));
    off->setActive(false);
    off->setActive(true);
    // Awake happens once per component, so the second activation adds just an enable. No start
    // appears because no frame has run since.
    EXPECT_THAT(journal(), ElementsAre("off:awake", "off:enable", "off:disable", "off:enable"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndDisabledComponentsDoNotUpdate) {
    t.load(R"([{"name": "P", "components": [{"type": "Probe", "label": "p"}],
                "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}])");
    t.frames(1);
    Probe& c = t.comp<Probe>("P/C");
    journal().clear();
    t.obj("P").setActive(false);
    EXPECT_THAT(journal(), ElementsAre("p:disable", "c:disable"));
    t.frames(3);
    // The one update comes from the frame before the parent was switched off; the three frames
    // since added none.
    EXPECT_EQ(c.updates, 1);
    EXPECT_FALSE(c.object().activeInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state along the hierarchy
    // turned false.
    EXPECT_TRUE(c.object().activeSelf());

    t.world().scenes().activeScene().roots().front()->setActive(true);
    // The parent is active again by now, so the component's own switch is the only thing left that
    // holds back its update.
    c.setEnabled(false);
    t.frames(2);
    EXPECT_EQ(c.updates, 1);
}

TEST_F(Lifecycle, UpdatesKeepSceneFileOrderAcrossReenablingAndVisitEachComponentOnce) {
    t.load(R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}],
                "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]}]},
               {"name": "B", "components": [{"type": "Probe", "label": "b"}]},
               {"name": "C", "components": [{"type": "Probe", "label": "c"}]}])");
    for (const char* path : {"A", "A/A1", "B", "C"}) t.comp<Probe>(path).noteUpdates = true;
    // Runs one frame and returns a copy of just that frame's journal.
    auto frame = [&] {
        journal().clear();
        t.frames(1);
        return journal();
    };
    // The first frame also holds the start lines, so its journal is thrown away.
    frame();
    engine::Object& a = t.obj("A");
    a.setActive(false);
    EXPECT_THAT(frame(), ElementsAre("b:update", "c:update"));
    // Back to life after later components: still updated in scene-file order.
    a.setActive(true);
    EXPECT_THAT(frame(), ElementsAre("a:update", "a1:update", "b:update", "c:update"));
    // Off and on again within one frame: one update, in place.
    t.comp<Probe>("B").setEnabled(false);
    t.comp<Probe>("B").setEnabled(true);
    EXPECT_THAT(frame(), ElementsAre("a:update", "a1:update", "b:update", "c:update"));
    // Disabled, then destroyed: gone from the frame without a trace.
    t.comp<Probe>("B").setEnabled(false);
    t.world().destroy(t.obj("B").ref());
    // This frame carries out the destruction and may journal its hooks, so the comparison is made
    // on the frame after it.
    frame();
    EXPECT_THAT(frame(), ElementsAre("a:update", "a1:update", "c:update"));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndStaleHandlesReadAsNone) {
    t.load(R"([{"name": "P", "components": [{"type": "Probe", "label": "p"}],
                "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}])");
    t.frames(1);
    // The references are taken while the objects are alive; the child's and the component's show
    // later that destroying the parent ends them as well.
    engine::ObjectRef p = t.obj("P").ref();
    engine::ObjectRef c = t.obj("P/C").ref();
    engine::Ref<Probe> probe(&t.comp<Probe>("P/C"));
    journal().clear();

    t.world().destroy(p);
    EXPECT_TRUE(p.alive()) << "still there until the frame ends";
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(t.world().find("P")) << "a dying object is not found any more";

    t.frames(1);
    // The whole subtree is disabled first and destroyed second, parent before child in both
    // passes.
    EXPECT_THAT(journal(), ElementsAre("p:disable", "c:disable", "p:destroy", "c:destroy"));
    EXPECT_TRUE(p == nullptr);
    EXPECT_TRUE(c == nullptr);
    EXPECT_TRUE(probe == nullptr);
    // Comparing a stale reference with null is allowed, but reaching through it throws, just as it
    // does for a reference that was never set.
    EXPECT_THROW(p->name(), engine::MissingObjectError);
    EXPECT_THROW((void)probe->label, engine::MissingObjectError);
    EXPECT_THROW(
        engine::ObjectRef {} -> name(), engine::MissingObjectError);

    // A new object may reuse the slot; the old handle must not see it.
    engine::ObjectRef fresh = t.world().createObject("Fresh");
    EXPECT_TRUE(p == nullptr);
    EXPECT_FALSE(p == fresh);
}

TEST_F(Lifecycle, AChildDestroyedBeforeItsParentInTheSameFrameEndsOnce) {
    t.load(R"([{"name": "P", "components": [{"type": "Probe", "label": "p"}],
                "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}])");
    t.frames(1);
    journal().clear();
    t.world().destroy(t.obj("P/C").ref());
    t.world().destroy(t.obj("P").ref());
    t.frames(1);
    // Two requests are handled one after the other in the order they were made, so the child is
    // finished before its parent begins. The parent's pass must not visit the child again.
    EXPECT_THAT(journal(), ElementsAre("c:disable", "c:destroy", "p:disable", "p:destroy"));
}

TEST_F(Lifecycle, TheCurrentWorldIsTheLatestLiveOneWhateverOrderWorldsEndIn) {
    engine::World* test = &t.world();
    ASSERT_EQ(engine::World::currentOrNull(), test);
    auto a = std::make_unique<engine::World>();
    auto b = std::make_unique<engine::World>();
    EXPECT_EQ(&engine::World::current(), b.get());
    a.reset();  // ends before the later one
    // Ending a world that is not the latest must leave the current one as it is.
    EXPECT_EQ(&engine::World::current(), b.get());
    auto c = std::make_unique<engine::World>();
    EXPECT_EQ(&engine::World::current(), c.get());
    b.reset();
    EXPECT_EQ(&engine::World::current(), c.get());
    c.reset();
    // With the three later worlds gone, the fixture's own world is current again.
    EXPECT_EQ(engine::World::currentOrNull(), test);

    // While a world that is not the latest ends, its own hooks see it as the current one.
    auto older = std::make_unique<engine::World>();
    engine::ObjectRef o = older->createObject("Watcher");
    Probe& p = o->addComponent<Probe>();
    p.label = "older";
    auto newer = std::make_unique<engine::World>();
    journal().clear();
    bool sawItself = false;
    // A plain pointer is needed because unique_ptr::reset clears its pointer before it deletes the
    // object, so older.get() would be null inside the hook.
    engine::World* olderWorld = older.get();
    p.onPoke.addListener([&](const engine::Arg&) { sawItself = &engine::World::current() == olderWorld; });
    // Fires the probe's event from its own onDestroyed, which lets the listener look at the
    // current world while the older one is being torn down.
    struct Poke : engine::Component {
        engine::Ref<Probe> probe;
        void onDestroyed() override { probe->onPoke.invoke(); }
    };
    o->addComponent<Poke>().probe = &p;
    older.reset();
    // The flag starts as false, so this also fails if the hook does not run at all.
    EXPECT_TRUE(sawItself);
    EXPECT_EQ(&engine::World::current(), newer.get());
}

TEST_F(Lifecycle, AnExceptionInACallbackIsOneLogLineAndTheFrameGoesOn) {
    t.load(R"([{"name": "Bad", "components": [{"type": "Probe", "label": "bad", "throwInUpdate": true}]},
               {"name": "Good", "components": [{"type": "Probe", "label": "good"}]}])");
    // Drops what loading logged, so the errors counted below come from the two frames alone.
    t.log().clear();
    t.frames(2);
    EXPECT_EQ(t.comp<Probe>("Good").updates, 2);
    auto errors = t.log().errors();
    // One error per frame: the component that throws is called again in the next frame and not
    // switched off. "Good" comes after it in the scene and still gets both updates.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Bad.Probe.update: boom");
}

TEST_F(Lifecycle, ComponentsAddedAtRunTimeWakeAtOnceAndStartNextFrame) {
    engine::ObjectRef o = t.world().createObject("Runtime");
    auto& p = o->addComponent<Probe>();
    // Both hooks have run by the time addComponent returns, without a frame in between.
    EXPECT_THAT(journal(), ElementsAre("p:awake", "p:enable"));
    t.frames(1);
    // The journal is not cleared here, so the list repeats the first two lines and the frame adds
    // only the start.
    EXPECT_THAT(journal(), ElementsAre("p:awake", "p:enable", "p:start"));
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(t.world().findAll<Probe>().size(), 1u);
}

}  // namespace
