// Transforms: world and local placement, re-parenting that keeps world placement, paths, siblings.
#include <gtest/gtest.h>

#include "tests/testkit/testkit.h"

namespace {

// Rotations bring in small rounding errors, so each axis is compared with a tolerance instead of
// exactly.
void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldPlacementComposesParentScaleRotationAndPosition) {
    testkit::TestWorld t;
    t.load(R"([{"name": "P", "transform": {"position": [10, 0, 0], "rotation": [0, 0, 90], "scale": 2},
                "children": [{"name": "C", "transform": {"position": [1, 0, 0]}}]}])");
    auto& c = t.obj("P/C").transform();
    // The child's offset (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0),
    // then moved by the parent's (10, 0, 0).
    expectNear(c.position(), {10, 2, 0});
    expectNear(c.lossyScale(), {2, 2, 2});
    EXPECT_NEAR(c.eulerAngles().z, 90, 1e-3);

    c.setPosition({10, 0, 0});
    expectNear(c.localPosition(), {0, 0, 0});
    // A world angle of 0 under a parent turned by 90 degrees needs a local turn of -90, which
    // reads back as 270.
    c.setEulerAngles({0, 0, 0});
    EXPECT_NEAR(c.localEulerAngles().z, 270, 1e-3);
}

TEST(Transform, ReparentingKeepsWorldPlacementAndSiblingOrderIsEditable) {
    testkit::TestWorld t;
    t.load(R"([{"name": "A", "transform": {"position": [5, 5, 0], "scale": 0.5}},
               {"name": "B", "transform": {"position": [-3, 1, 0], "rotation": [0, 0, 30]},
                "children": [{"name": "X"}, {"name": "Y"}, {"name": "Z"}]}])");
    auto& y = t.obj("B/Y");
    // This is a copy, taken before the move. Y has no offset of its own, so it stands where B
    // does, at (-3, 1, 0).
    engine::Vec3 before = y.transform().position();
    y.transform().setParent(t.obj("A").ref());
    expectNear(y.transform().position(), before);
    // A is scaled by 0.5, so Y's local scale has to become 2 for its world scale to stay 1.
    expectNear(y.transform().lossyScale(), {1, 1, 1});
    EXPECT_EQ(y.path(), "A/Y");
    EXPECT_EQ(t.obj("B").transform().childCount(), 2);

    auto& z = t.obj("B/Z");
    // With Y gone, Z moves up from index 2 to 1, behind X.
    EXPECT_EQ(z.transform().siblingIndex(), 1);
    z.transform().setSiblingIndex(0);
    EXPECT_EQ(t.obj("B").transform().child(0)->name(), "Z");
    // Z is a child of B, so this would close a loop in the hierarchy; it is refused with an
    // exception.
    EXPECT_THROW(t.obj("B").transform().setParent(z.ref()), std::invalid_argument);

    // Re-parenting under an inactive parent deactivates in hierarchy.
    t.obj("A").setActive(false);
    // Y already hangs under the inactive A, so Z inherits the state from two levels up.
    z.transform().setParent(y.ref());
    EXPECT_FALSE(z.activeInHierarchy());
    EXPECT_FALSE(t.world().find("Z"));
}

TEST(Transform, TagsAndFindSeeOnlyActiveObjects) {
    testkit::TestWorld t;
    t.load(R"([{"name": "One", "tag": "Audio"}, {"name": "Two", "tag": "Audio", "active": false},
               {"name": "Three", "tag": "Audio"}])");
    auto tagged = t.world().findAllWithTag("Audio");
    // The indexing below needs both entries, so a wrong size ends the test here.
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->name(), "One");
    EXPECT_EQ(tagged[1]->name(), "Three");
    EXPECT_FALSE(t.world().find("Two"));
}

}  // namespace
