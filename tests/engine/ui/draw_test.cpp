// The draw-list walker: where images land on screen, fade-group opacity down the tree, drawing
// order, fill and render opacity, text, other drawables, and the overlay on top.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/testkit/testkit.h"

using engine::DrawCommand;
using engine::Vec2;
using uitest::canvasScene;
using uitest::image;

namespace {

engine::DrawList drawn(testkit::TestWorld& tw) {
    engine::DrawList list;
    engine::buildDrawList(tw.world(), list);
    return list;
}

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace

TEST(UiDraw, ImageQuadLandsWhereItsTransformPutsIt) {
    struct Case {
        const char* name;
        Vec2 screen;
        Vec2 pos, size;
        float rotationZ;
        Vec2 topLeft, bottomRight;  // expected pixels
    };
    const Case cases[] = {
        {"centre", {1920, 1080}, {0, 0}, {200, 100}, 0, {860, 490}, {1060, 590}},
        {"offset", {1920, 1080}, {300, -200}, {100, 100}, 0, {1210, 690}, {1310, 790}},
        // 720 px high: two pixels for every three canvas units.
        {"smaller screen", {1280, 720}, {300, -200}, {100, 100}, 0, {806.667f, 460}, {873.333f, 526.667f}},
        // A quarter turn anticlockwise: the top-left corner swings down to the left.
        {"rotated", {1920, 1080}, {0, 0}, {200, 100}, 90, {910, 640}, {1010, 440}},
    };
    for (const Case& c : cases) {
        testkit::TestWorld tw;
        tw.world().setScreenSize(c.screen);
        std::string rotation = R"(, "transform": {"rotation": [0, 0, )" + std::to_string(c.rotationZ) + "]}";
        tw.load(canvasScene(image("Box", c.pos.x, c.pos.y, c.size.x, c.size.y, "", rotation)));
        auto list = drawn(tw);
        ASSERT_EQ(list.commands.size(), 1u) << c.name;
        const DrawCommand& cmd = list.commands[0];
        EXPECT_EQ(cmd.kind, DrawCommand::Kind::Rect) << c.name;  // no sprite: a plain rectangle
        expectNear(cmd.quad[0], c.topLeft, std::string(c.name) + " top-left");
        expectNear(cmd.quad[2], c.bottomRight, std::string(c.name) + " bottom-right");
        EXPECT_EQ(list.screenSize, c.screen);
    }
}

TEST(UiDraw, CanvasFollowsTheMainCamera) {
    testkit::TestWorld tw;
    tw.load(R"([{"name": "Main Camera", "transform": {"position": [2, 1, -100]},
                 "components": [{"type": "Camera", "orthographicSize": 10.8}]},
                {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
            image("Box", 0, 0, 100, 100) + "]}]");
    auto& canvas = tw.obj("Canvas").transform();
    EXPECT_NEAR(canvas.position().x, 2, 1e-5);
    EXPECT_NEAR(canvas.position().y, 1, 1e-5);
    EXPECT_NEAR(canvas.position().z, 0, 1e-5);
    EXPECT_NEAR(canvas.localScale().x, 0.02f, 1e-6);  // the canvas height fills the taller view
    auto list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 1u);
    expectNear(list.commands[0].quad[0], {910, 490}, "top-left");  // a canvas unit is still a pixel
}

TEST(UiDraw, FadeGroupOpacityMultipliesDownTheTree) {
    testkit::TestWorld tw;
    auto group = [](float a, const std::string& more = "") {
        return R"({"type": "CanvasGroup", "alpha": )" + std::to_string(a) + more + "}";
    };
    tw.load(canvasScene(
        image("Panel", 0, 0, 100, 100, group(0.5f),
              ", \"children\": [" +
                  image("Item", 0, 0, 10, 10, group(0.5f), R"(, "children": [)" + image("Leaf", 0, 0, 10, 10) + "]") +
                  "," + image("Reset", 0, 0, 10, 10, group(0.6f, R"(, "ignoreParentGroups": true)")) + "," +
                  image("Hidden", 0, 0, 10, 10, group(0)) + "," +
                  image("Ignored", 0, 0, 10, 10, R"({"type": "CanvasGroup", "alpha": 0, "enabled": false})") + "]")));
    tw.comp<engine::Image>("Canvas/Panel/Item").color.a = 0.8f;
    tw.comp<engine::Image>("Canvas/Panel/Item/Leaf").setRenderAlpha(0.5f);

    auto list = drawn(tw);
    std::vector<float> alphas;
    for (auto& c : list.commands) alphas.push_back(c.color.a);
    // Panel, Item (colour 0.8), Leaf (render opacity 0.5), Reset (starts afresh), Ignored; Hidden
    // is fully transparent and left out.
    std::vector<float> expected{0.5f, 0.2f, 0.125f, 0.6f, 0.5f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-6) << i;
}

TEST(UiDraw, DrawsInHierarchyOrderSkippingInactiveAndDisabled) {
    testkit::TestWorld tw;
    // Colour red encodes each image's identity.
    auto tagged = [](const std::string& name, int id, const std::string& more = "") {
        return R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": "Image", "color": [)" +
               std::to_string(id / 10.0) + ", 1, 1]}]" + more + "}";
    };
    tw.load(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
            tagged("A", 1, R"(, "children": [)" + tagged("A1", 2) + "]") + "," +
            tagged("Off", 9, R"(, "active": false, "children": [)" + tagged("OffChild", 8) + "]") + "," +
            tagged("B", 3) + "]}," +
            R"({"name": "Behind", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [)" +
            tagged("Back", 0) + "]}]");
    tw.obj("Canvas/B").addComponent<engine::Image>().setEnabled(false);  // a second, disabled image

    auto list = drawn(tw);
    std::vector<int> order;
    for (auto& c : list.commands) order.push_back(static_cast<int>(std::lround(c.color.r * 10)));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(UiDraw, FillAmountIsKeptWithinZeroToOne) {
    testkit::TestWorld tw;
    tw.load(canvasScene(
        image("Bar", 0, 0, 100, 10, "", "") + "," +
        R"({"name": "Over", "rect": {}, "components": [{"type": "Image", "fillAmount": 1.7, "fillMethod": "Vertical", "fillOrigin": 1}]})"));
    auto& bar = tw.comp<engine::Image>("Canvas/Bar");
    auto& over = tw.comp<engine::Image>("Canvas/Over");

    auto list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[1].filled);  // 1.7 from the file draws as full

    over.setFillAmount(0.4f);
    bar.setFillAmount(-0.3f);
    EXPECT_EQ(bar.fillAmount(), 0);
    list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 1u);  // an empty bar draws nothing
    const DrawCommand& c = list.commands[0];
    EXPECT_TRUE(c.filled);
    EXPECT_FLOAT_EQ(c.fillAmount, 0.4f);
    EXPECT_EQ(c.fillMethod, engine::FillMethod::Vertical);
    EXPECT_EQ(c.fillOrigin, 1);

    over.setFillAmount(3);
    EXPECT_EQ(over.fillAmount(), 1);
}

TEST(UiDraw, CrossFadeRunsOnRealTimeWhenAskedAndLeavesTheColourAlone) {
    testkit::TestWorld tw;
    tw.load(canvasScene(image("Real", 0, 0, 10, 10) + "," + image("Game", 0, 0, 10, 10)));
    auto& real = tw.comp<engine::Image>("Canvas/Real");
    auto& game = tw.comp<engine::Image>("Canvas/Game");
    tw.world().time().timeScale = 0;  // game time stands still
    real.CrossFadeAlpha(0, 1, true);
    game.CrossFadeAlpha(0, 1, false);

    tw.seconds(0.5f);
    EXPECT_NEAR(real.renderAlpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(game.renderAlpha(), 1);
    EXPECT_FLOAT_EQ(real.color.a, 1);
    auto list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_NEAR(list.commands[0].color.a, 0.5f, 0.02f);

    // A new fade starts where the running one is; past its end it rests at the target.
    real.CrossFadeAlpha(1, 0.5f, true);
    tw.seconds(0.25f);
    EXPECT_NEAR(real.renderAlpha(), 0.75f, 0.02f);
    tw.seconds(2);
    EXPECT_FLOAT_EQ(real.renderAlpha(), 1);

    tw.world().time().timeScale = 1;
    tw.seconds(0.5f);
    EXPECT_NEAR(game.renderAlpha(), 0.5f, 0.02f);
    game.setRenderAlpha(0.3f);  // setting at once ends the fade
    tw.seconds(1);
    EXPECT_FLOAT_EQ(game.renderAlpha(), 0.3f);
}

TEST(UiDraw, NativeSizeAndPreservedAspect) {
    testkit::TestWorld tw;
    tw.load(canvasScene(image("Pic", 0, 0, 200, 200) + "," +
                        R"({"name": "Stretched", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                            "components": [{"type": "Image"}]})"));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->pixelWidth = 250;
    sprite->pixelHeight = 120;
    sprite->pixelsPerUnit = 50;
    auto& stretched = tw.comp<engine::Image>("Canvas/Stretched");
    stretched.sprite = sprite;
    stretched.SetNativeSize();
    auto* rt = stretched.rectTransform();
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());  // no longer stretched
    EXPECT_EQ(rt->size(), (Vec2{500, 240}));      // 100 canvas units per sprite unit
    stretched.setEnabled(false);

    // A 2:1 sprite in a 200 x 200 rectangle fills 200 x 100, placed by the pivot.
    auto wide = std::make_shared<engine::Sprite>();
    wide->pixelWidth = 100;
    wide->pixelHeight = 50;
    auto& pic = tw.comp<engine::Image>("Canvas/Pic");
    pic.sprite = wide;
    pic.fit = engine::ImageFit::Contain;
    auto list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Sprite);
    expectNear(list.commands[0].quad[0], {860, 490}, "centred top-left");
    expectNear(list.commands[0].quad[2], {1060, 590}, "centred bottom-right");
    pic.rectTransform()->setPivot({0.5f, 0});  // the rectangle now spans y 0..200 above the centre
    list = drawn(tw);
    expectNear(list.commands[0].quad[0], {860, 440}, "bottom-aligned top-left");
    expectNear(list.commands[0].quad[2], {1060, 540}, "bottom-aligned bottom-right");
}

TEST(UiDraw, CoverAndTileKeepTheSpritesShapeOnAnyRectangle) {
    testkit::TestWorld tw;
    tw.load(canvasScene(R"({"name": "Pic", "rect": {"sizeDelta": [400, 100], "pivot": [0.5, 1]},
                            "components": [{"type": "Image"}]})"));
    auto wide = std::make_shared<engine::Sprite>();  // 2:1, in a 4:1 rectangle
    wide->pixelWidth = 200;
    wide->pixelHeight = 100;
    auto& pic = tw.comp<engine::Image>("Canvas/Pic");
    pic.sprite = wide;

    // Cover: the full width at the sprite's aspect is 200 high, so half of it shows; the pivot
    // at the top keeps the top half.
    pic.fit = engine::ImageFit::Cover;
    auto list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 1u);
    expectNear(list.commands[0].uvMin, {0, 0}, "cover uv min");
    expectNear(list.commands[0].uvMax, {1, 0.5f}, "cover uv max");
    pic.rectTransform()->setPivot({0.5f, 0});
    list = drawn(tw);
    expectNear(list.commands[0].uvMin, {0, 0.5f}, "cover keeps the bottom with the pivot there");

    // TileX: tiles 200 wide (the sprite at 100 high), two of them across 400, whole.
    pic.fit = engine::ImageFit::TileX;
    list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 2u);
    for (auto& c : list.commands) {
        expectNear(c.uvMin, {0, 0}, "whole tile");
        expectNear(c.uvMax, {1, 1}, "whole tile");
        EXPECT_NEAR(c.quad[1].x - c.quad[0].x, 200, 0.01f);
    }
    // 500 wide: three tiles, the middle one centred, the outer two cut to 150 each.
    pic.rectTransform()->setSizeDelta({500, 100});
    list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 3u);
    expectNear(list.commands[0].uvMin, {0.25f, 0}, "left tile cut");
    expectNear(list.commands[2].uvMax, {0.75f, 1}, "right tile cut");
    EXPECT_NEAR(list.commands[1].quad[0].x, 960 - 100, 0.01f);  // the middle tile on the centre
}

TEST(UiDraw, TextScalesWithTheScreenAndKeepsItsAlignment) {
    testkit::TestWorld tw;
    tw.world().setScreenSize({1280, 720});
    tw.load(canvasScene(R"({"name": "Label", "rect": {"sizeDelta": [300, 60]},
                            "components": [{"type": "Text", "text": "Hello", "fontSize": 48, "alignment": "LowerRight",
                                            "color": [1, 0, 0, 1]}]},
                           {"name": "Empty", "rect": {}, "components": [{"type": "Text"}]})"));
    auto list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 1u);  // an empty label draws nothing
    const DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(c.text, "Hello");
    EXPECT_NEAR(c.fontSize, 32, 1e-3);
    EXPECT_EQ(c.alignX, 2);
    EXPECT_EQ(c.alignY, 2);
    EXPECT_EQ(c.color, (engine::Color{1, 0, 0, 1}));
    expectNear(c.quad[0], {540, 340}, "top-left");
}

namespace {
// Any drawable component under a canvas is asked to draw, with the fade-group opacity.
class Marker : public engine::Component, public engine::Drawable {
    COOKLING_COMPONENT(Marker, engine::Component)
    void draw(engine::DrawList& out, const engine::DrawContext& ctx) const override {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Triangles;
        c.color.a = ctx.alpha;
        c.quad[0] = ctx.toScreen(transform().position());
        out.commands.push_back(c);
    }
};
COOKLING_DEFINE_COMPONENT(Marker)

// Shows a label and a button through the overlay every frame.
class DebugPanel : public engine::Component {
    COOKLING_COMPONENT(DebugPanel, engine::Component)
    int presses = 0;
    void update() override {
        auto& o = engine::overlay();
        o.label({0, 0, o.screenSize().x, 40}, "status");
        if (o.button({100, 100, 200, 80}, "Go")) ++presses;
        if (o.button({100, 100, 200, 80}, "Same place")) presses += 100;  // the press is taken already
    }
};
COOKLING_DEFINE_COMPONENT(DebugPanel)
}  // namespace

TEST(UiDraw, OtherDrawablesAndTheOverlayOnTop) {
    testkit::TestWorld tw;
    tw.load(canvasScene(image("Group", 0, 0, 10, 10, R"({"type": "CanvasGroup", "alpha": 0.5})")));
    tw.obj("Canvas/Group").addComponent<Marker>();
    auto& panel = tw.obj("Canvas").addComponent<DebugPanel>();
    auto& overlay = tw.world().system<engine::Overlay>();

    overlay.press({150, 150});
    overlay.press({5, 500});      // outside every button
    EXPECT_EQ(panel.presses, 0);  // presses count from the next frame
    tw.frames(1);
    EXPECT_EQ(panel.presses, 1);
    tw.frames(1);
    EXPECT_EQ(panel.presses, 1);

    auto list = drawn(tw);
    ASSERT_EQ(list.commands.size(), 7u);
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Triangles);
    EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.5f);
    expectNear(list.commands[1].quad[0], {960, 540}, "marker");
    // Overlay: label, then the button's background and its text, in screen pixels.
    EXPECT_EQ(list.commands[2].text, "status");
    EXPECT_EQ(list.commands[3].kind, DrawCommand::Kind::Rect);
    expectNear(list.commands[3].quad[2], {300, 180}, "button corner");
    EXPECT_EQ(list.commands[4].text, "Go");
    EXPECT_EQ(list.commands[6].text, "Same place");

    tw.world().system<engine::InputSystem>().pointerDown({150, 150});  // a finger is a press too
    tw.frames(1);
    EXPECT_EQ(panel.presses, 2);
}
