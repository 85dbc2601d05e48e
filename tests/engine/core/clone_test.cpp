// Copying a live hierarchy: structure, current field values, references remapped into the copy,
// layout and the creation steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/engine/core/probe.h"
#include "tests/testkit/testkit.h"

using coretest::journal;
using coretest::Probe;
using testing::ElementsAre;

namespace {

// Each test loads its own scene into a fresh world and copies part of it with instantiate.
class Clone : public testing::Test {
protected:
    // The journal is shared by all probes and outlives a single test, so lines left by an earlier
    // one have to be cleared. Probe must be registered before a scene can name it.
    void SetUp() override {
        engine::ClassDB::add<Probe>();
        journal().clear();
    }
    testkit::TestWorld t;
};

// The scene holds each kind of reference: to an object, to a component, as an event's target and
// as an event's argument. Some point inside Item and some outside. Those inside must lead to the
// matching part of the copy, and those outside must stay as they are.
TEST_F(Clone, CopiesCurrentValuesAndPointsReferencesInsideTheCopyIntoIt) {
    t.load(R"([
      {"name": "Outside"},
      {"name": "Shelf"},
      {"name": "Item", "tag": "Toy", "transform": {"position": [1, 2, 0], "scale": 2},
       "components": [{"type": "Probe", "label": "item", "numbers": [1, 2], "other": "Item/Child", "peer": "Item/Child",
                       "onPoke": [{"target": "Item/Child", "component": "Probe", "method": "TakeObject", "arg": "Item"},
                                  {"target": "Outside", "component": "Object", "method": "SetActive", "arg": false}]}],
       "children": [{"name": "Child", "components": [{"type": "Probe", "label": "child", "other": "Outside", "peer": "Item"}]},
                    {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]}]}])");
    Probe& item = t.comp<Probe>("Item");
    item.number = 42;  // changed at run time: the copy takes the value as it is now
    t.comp<Probe>("Item/Child").setEnabled(false);
    t.frames(1);
    // From here on the journal holds only what the copy's own hooks write.
    journal().clear();

    engine::ObjectRef copy = t.world().instantiate(t.obj("Item").ref(), t.obj("Shelf").ref());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), t.obj("Shelf").ref());
    EXPECT_EQ(copy->name(), "Item");
    EXPECT_EQ(copy->tag(), "Toy");
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(copy->transform().localScale(), (engine::Vec3{2, 2, 2}));

    // Looked up from the copy's own transform. The original has children with the same names, so a
    // path from the scene's root could lead to the wrong ones.
    engine::ObjectRef child = copy->transform().find("Child");
    engine::ObjectRef off = copy->transform().find("Off");
    ASSERT_TRUE(child && off);
    EXPECT_FALSE(off->activeSelf());
    Probe& c = *copy->getComponent<Probe>();
    Probe& cc = *child->getComponent<Probe>();
    EXPECT_EQ(c.number, 42);
    EXPECT_THAT(c.numbers, ElementsAre(1, 2));
    EXPECT_EQ(c.other, child);
    // A component reference is remapped as well, so it has to be the very probe on the copied
    // child and not merely an equal one.
    EXPECT_EQ(c.peer.get(), &cc);
    EXPECT_EQ(cc.other, t.obj("Outside").ref()) << "a reference outside the copy stays";
    EXPECT_EQ(cc.peer.get(), &c);
    EXPECT_FALSE(cc.enabled());
    ASSERT_EQ(c.onPoke.persistentCount(), 2);
    EXPECT_EQ(c.onPoke.listeners[0].target, child);
    // The argument named Item, the root of the copied tree itself. It is remapped just like the
    // listener's target.
    EXPECT_EQ(std::get<engine::ObjectRef>(c.onPoke.listeners[0].arg), copy);
    EXPECT_EQ(c.onPoke.listeners[1].target, t.obj("Outside").ref());

    EXPECT_EQ(item.other, t.obj("Item/Child").ref()) << "the original is untouched";
    EXPECT_EQ(item.onPoke.listeners[0].target, t.obj("Item/Child").ref());
    // The creation steps run parent first. The child wakes but is not enabled, because its
    // disabled state was copied, and the inactive Off writes nothing until it is activated.
    EXPECT_THAT(journal(), ElementsAre("item:awake", "item:enable", "child:awake"));
}

// The new parent is part of the tree being copied. The copy must be taken from the tree as it
// stood before the new object was attached, or it would contain itself.
TEST_F(Clone, ACopyPlacedInsideItsOriginalCopiesTheOriginalAsItWas) {
    t.load(R"([{"name": "Box", "components": [{"type": "Probe", "label": "box"}], "children": [{"name": "Lid"}]}])");
    engine::ObjectRef lid = t.obj("Box/Lid").ref();
    engine::ObjectRef copy = t.world().instantiate(t.obj("Box").ref(), lid);
    EXPECT_EQ(copy->transform().parent(), lid);
    // The copy has its own Lid, and that Lid is empty. The original Lid now holds the copy, which
    // must not show up one level further down.
    EXPECT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->transform().child(0)->transform().childCount(), 0);
}

TEST_F(Clone, AUiCopyKeepsItsAnchoredPlaceAndSizeUnderAnotherParent) {
    t.load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 200],
                                   "size": [400, 300]},
         "children": [{"name": "Button", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-50, -40],
                                                   "size": [160, 160]}}]},
        {"name": "Other", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-500, -400],
                                   "size": [600, 500]}}]}])");
    auto& button = t.obj("Canvas/Panel/Button").requireComponent<engine::RectTransform>();
    // Moves the button away from the place in the scene text, so the copy can only pass by taking
    // the live value and not the loaded one.
    button.setAnchoredPosition({-60, -30});
    engine::ObjectRef copy = t.world().instantiate(t.obj("Canvas/Panel/Button").ref(), t.obj("Canvas/Other").ref());
    auto& rt = copy->requireComponent<engine::RectTransform>();
    EXPECT_EQ(rt.anchoredPosition(), (engine::Vec2{-60, -30}));
    EXPECT_EQ(rt.size(), (engine::Vec2{160, 160}));
    EXPECT_EQ(rt.anchorMin(), (engine::Vec2{1, 1}));
    // Anchored at the top-right corner of the new parent.
    engine::Vec3 corner = t.obj("Canvas/Other").requireComponent<engine::RectTransform>().worldCorners()[2];
    // The anchored offset of (-60, -30) is counted from that corner. A hundred canvas units make
    // one world unit here, which gives (-0.6, -0.3).
    engine::Vec3 expected = corner + engine::Vec3{-0.6f, -0.3f, 0};
    EXPECT_NEAR(copy->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(copy->transform().position().y, expected.y, 1e-3f);
}

// Destruction waits for the end of the frame, so what is marked here is still attached when the
// copy is made. No frame may run before instantiate, or the test would no longer cover this case.
TEST_F(Clone, ObjectsAndComponentsBeingDestroyedAreNotCopiedAndNoneIsAnError) {
    t.load(R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}, {"type": "Probe", "label": "gone"}],
                "children": [{"name": "Going"}, {"name": "Staying"}]}])");
    // The second of the two probes on A. The first must still be copied.
    t.world().destroy(*t.obj("A").getComponents<Probe>()[1]);
    t.world().destroy(t.obj("A/Going").ref());
    engine::ObjectRef copy = t.world().instantiate(t.obj("A").ref());
    EXPECT_EQ(copy->getComponents<Probe>().size(), 1u);
    EXPECT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->transform().child(0)->name(), "Staying");
    // An empty reference raises the same error as using a dead handle, so a caller cannot mistake
    // the result for a copy.
    EXPECT_THROW(t.world().instantiate(engine::ObjectRef{}), engine::MissingObjectError);
}

}  // namespace
