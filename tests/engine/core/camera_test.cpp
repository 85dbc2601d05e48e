// The main camera: found once, and found again when it goes, is renamed or hidden, or another
// object may have taken its place.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "tests/testkit/testkit.h"

namespace {

TEST(MainCamera, FollowsTheObjectNamedMainCameraThroughItsChanges) {
    testkit::TestWorld t;
    engine::World& w = t.world();
    t.load(R"([{"name": "Props"}, {"name": "Main Camera", "components": [{"type": "Camera"}]}])");
    engine::Camera* first = &t.comp<engine::Camera>("Main Camera");
    EXPECT_EQ(w.mainCamera(), first);
    EXPECT_EQ(engine::Camera::main(), first);

    engine::Object& cam = t.obj("Main Camera");
    cam.setActive(false);
    EXPECT_EQ(w.mainCamera(), nullptr);
    cam.setActive(true);
    EXPECT_EQ(w.mainCamera(), first);
    cam.setName("Spare Camera");
    EXPECT_EQ(w.mainCamera(), nullptr);

    // Another object takes the name: it is the main camera now.
    engine::ObjectRef other = w.createObject("Main Camera", t.obj("Props").ref());
    engine::Camera& second = other->addComponent<engine::Camera>();
    EXPECT_EQ(w.mainCamera(), &second);
    w.destroy(other);
    EXPECT_EQ(w.mainCamera(), nullptr) << "going at the end of the frame already counts";
    t.frames(1);
    cam.setName("Main Camera");
    EXPECT_EQ(w.mainCamera(), first);

    // A scene load replaces it.
    t.load(R"([{"name": "Main Camera", "components": [{"type": "Camera"}]}])", "Next");
    EXPECT_EQ(w.mainCamera(), &t.comp<engine::Camera>("Main Camera"));
    EXPECT_NE(w.mainCamera(), nullptr);
    t.load(R"([{"name": "Nothing"}])", "Empty");
    EXPECT_EQ(w.mainCamera(), nullptr);
}

}  // namespace
