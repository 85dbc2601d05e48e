// Layout rectangles: anchors on screens of different shapes, stretching, and the anchored
// position kept consistent with the transform's own position setters.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_hit.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/testkit/testkit.h"

using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using uitest::canvasScene;

namespace {

void expectNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

const char* kCorners = R"(
    {"name": "TopRight", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                  "anchoredPosition": [-20, -20], "sizeDelta": [100, 100]},
     "components": [{"type": "Image"}]},
    {"name": "BottomLeft", "rect": {"anchoredPosition": [20, 20], "anchorMin": [0, 0], "anchorMax": [0, 0],
                                    "pivot": [0, 0], "sizeDelta": [100, 100]},
     "components": [{"type": "Image"}]},
    {"name": "TopBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                "sizeDelta": [-40, 100], "anchoredPosition": [0, -10]},
     "components": [{"type": "Image"}],
     "children": [{"name": "End", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                                           "sizeDelta": [50, 50]},
                   "components": [{"type": "Image"}]}]})";

}  // namespace

TEST(RectTransform, CornerAnchorsKeepTheirCornersOnEveryScreenShape) {
    const Vec2 screens[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}, {1024, 768}};
    for (Vec2 screen : screens) {
        for (bool resizedAfterLoad : {false, true}) {
            std::string what = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                               (resizedAfterLoad ? " (resized)" : "");
            testkit::TestWorld tw;
            tw.world().setScreenSize(resizedAfterLoad ? Vec2{1920, 1080} : screen);
            tw.load(canvasScene(kCorners));
            tw.world().setScreenSize(screen);
            engine::DrawList list;
            engine::buildDrawList(tw.world(), list);
            ASSERT_EQ(list.commands.size(), 4u) << what;

            // Pixels per canvas unit: the 1920 x 1080 reference always fits, so a screen narrower
            // than 16:9 shows a taller canvas.
            float s = std::min(screen.y / 1080, screen.x / 1920);
            expectNear(list.commands[0].quad[1], {screen.x - 20 * s, 20 * s}, what + " top-right corner");
            expectNear(list.commands[1].quad[3], {20 * s, screen.y - 20 * s}, what + " bottom-left corner");
            // The bar spans the width less 20 units each side, 10 units below the top edge.
            expectNear(list.commands[2].quad[0], {20 * s, 10 * s}, what + " bar left");
            expectNear(list.commands[2].quad[2], {screen.x - 20 * s, 110 * s}, what + " bar right");
            // Anchored to the bar's right end, its child follows the stretch.
            expectNear(list.commands[3].quad[1], {screen.x - 20 * s, 35 * s}, what + " bar end");
            EXPECT_EQ(tw.comp<RectTransform>("Canvas/TopRight").anchoredPosition(), (Vec2{-20, -20})) << what;
        }
    }
}

TEST(RectTransform, EdgeAnchorsKeepInsideTheSafeAreaAndStretchedOnesCoverTheScreen) {
    const std::string scene = std::string(kCorners) + R"(,
        {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image"}]})";
    for (bool notchedAfterLoad : {false, true}) {
        std::string what = notchedAfterLoad ? "insets set after the load" : "insets set before the load";
        testkit::TestWorld tw;
        tw.world().setScreenSize({2340, 1080});  // one pixel a canvas unit
        const engine::World::Insets notch{120, 30, 80, 40};
        if (!notchedAfterLoad) tw.world().setSafeArea(notch);
        tw.load(canvasScene(scene));
        tw.world().setSafeArea(notch);
        engine::DrawList list;
        engine::buildDrawList(tw.world(), list);
        ASSERT_EQ(list.commands.size(), 5u) << what;
        expectNear(list.commands[0].quad[1], {2340 - 80 - 20, 30 + 20}, what + ": top-right corner");
        expectNear(list.commands[1].quad[3], {120 + 20, 1080 - 40 - 20}, what + ": bottom-left corner");
        // The bar keeps the whole width but comes down below the top inset; its child follows it.
        expectNear(list.commands[2].quad[0], {20, 30 + 10}, what + ": bar left");
        expectNear(list.commands[2].quad[2], {2340 - 20, 30 + 110}, what + ": bar right");
        expectNear(list.commands[3].quad[1], {2340 - 20, 30 + 35}, what + ": bar end");
        expectNear(list.commands[4].quad[0], {0, 0}, what + ": backdrop top-left");
        expectNear(list.commands[4].quad[2], {2340, 1080}, what + ": backdrop bottom-right");
        EXPECT_EQ(tw.comp<RectTransform>("Canvas/TopRight").anchoredPosition(), (Vec2{-20, -20})) << what;
    }
}

TEST(RectTransform, AnchoredPositionAndTransformSettersAgree) {
    testkit::TestWorld tw;
    tw.load(
        canvasScene(R"({"name": "Panel", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [400, 200]},
                            "children": [{"name": "Item", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0]}}]})"));
    auto& panel = tw.comp<RectTransform>("Canvas/Panel");
    auto& item = tw.comp<RectTransform>("Canvas/Panel/Item");

    // The panel's centre sits on the canvas corner (9.6, 5.4) in world units.
    expectNear(panel.transform().position(), {9.6f, 5.4f, 0}, "panel");
    item.setAnchoredPosition({50, 20});  // from the panel's bottom-left corner
    expectNear(item.transform().position(), {9.6f - 2 + 0.5f, 5.4f - 1 + 0.2f, 0}, "item");

    item.transform().setPosition({8, 5, 0});  // a world-position setter, as a drag would use
    expectNear(item.anchoredPosition(), {40, 60}, "after a world move");

    // Changing anchors or the pivot keeps the anchored position (the object moves instead).
    item.setAnchorMin({1, 1});
    item.setAnchorMax({1, 1});
    expectNear(item.anchoredPosition(), {40, 60}, "after new anchors");
    expectNear(item.transform().position(), {9.6f + 2 + 0.4f, 5.4f + 1 + 0.6f, 0}, "moved with the anchors");
    item.setPivot({0, 0});
    expectNear(item.anchoredPosition(), {40, 60}, "after a new pivot");

    // Re-parenting keeps the world place; the anchored position is then seen from the new parent.
    Vec3 before = item.transform().position();
    item.transform().setParent(tw.obj("Canvas").ref());
    expectNear(item.transform().position(), before, "re-parented");
    expectNear(item.anchoredPosition(), {240, 160}, "re-parented anchored");  // (12, 7) from the canvas corner
}

TEST(RectTransform, StretchedRectanglesTakeTheirSizeFromTheParent) {
    testkit::TestWorld tw;
    tw.load(canvasScene(R"({"name": "Full", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [100, 50]}},
                           {"name": "Inset", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}})"));
    auto& full = tw.comp<RectTransform>("Canvas/Full");
    auto& inset = tw.comp<RectTransform>("Canvas/Inset");
    EXPECT_EQ(full.size(), (Vec2{100, 50}));  // "size" is the final size, whatever the anchors
    EXPECT_EQ(full.sizeDelta(), (Vec2{100 - 1920, 50 - 1080}));
    EXPECT_EQ(inset.size(), (Vec2{1880, 1040}));

    // On 4:3 the canvas keeps its reference width and grows taller: 1920 x 1440.
    tw.world().setScreenSize({1440, 1080});
    EXPECT_EQ(inset.size(), (Vec2{1880, 1400}));
    EXPECT_EQ(inset.rect(), (engine::Rect{-940, -700, 1880, 1400}));
    inset.setSize({300, 200});
    EXPECT_EQ(inset.size(), (Vec2{300, 200}));
}
