// What changed between two frames: nothing for the same list, where a changed command was and is,
// the run of commands between the unchanged ends when some came or went, the whole screen when
// the size or clear colour changed or the changes cover most of it.
#include "engine/render/damage.h"

#include <gtest/gtest.h>

using engine::DrawCommand;
using engine::DrawList;
using engine::PixelRect;

namespace {

// A solid rectangle at x, y of w x h pixels; its bounds are exactly its quad.
DrawCommand box(float x, float y, float w, float h, float alpha = 1) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.quad = {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
    c.color = {1, 1, 1, alpha};
    return c;
}

DrawList screenOf(std::vector<DrawCommand> commands) {
    DrawList l;
    l.screenSize = {1000, 500};
    l.commands = std::move(commands);
    return l;
}

std::vector<PixelRect> boundsOf(const DrawList& l) {
    std::vector<PixelRect> out;
    for (const DrawCommand& c : l.commands)
        out.push_back({int(c.quad[0].x), int(c.quad[0].y), int(c.quad[2].x), int(c.quad[2].y)});
    return out;
}

std::vector<PixelRect> damageOf(const DrawList& a, const DrawList& b) {
    auto ba = boundsOf(a), bb = boundsOf(b);
    return engine::damage({a, ba}, {b, bb});
}

}  // namespace

TEST(Damage, CoversWhatChangedAndNothingElse) {
    const DrawList base = screenOf({box(0, 0, 1000, 500), box(10, 10, 50, 50), box(900, 400, 50, 50)});
    const PixelRect whole{0, 0, 1000, 500};
    struct Case {
        const char* what;
        std::vector<DrawCommand> next;
        std::vector<PixelRect> damaged;
    } cases[] = {
        {"the same list", base.commands, {}},
        {"one moved", {base.commands[0], box(20, 10, 50, 50), base.commands[2]}, {{10, 10, 70, 60}}},
        {"one faded", {base.commands[0], base.commands[1], box(900, 400, 50, 50, 0.5f)}, {{900, 400, 950, 450}}},
        {"two far apart changed",
         {base.commands[0], box(12, 10, 50, 50), box(902, 400, 50, 50)},
         {{10, 10, 62, 60}, {900, 400, 952, 450}}},
        {"one came between",
         {base.commands[0], base.commands[1], box(300, 100, 10, 10), base.commands[2]},
         {{300, 100, 310, 110}}},
        {"one went", {base.commands[0], base.commands[2]}, {{10, 10, 60, 60}}},
        {"a change over most of the screen", {box(0, 0, 1000, 400), base.commands[1], base.commands[2]}, {whole}},
        {"moved partly off the screen",
         {base.commands[0], base.commands[1], box(980, 480, 50, 50)},
         {{900, 400, 950, 450}, {980, 480, 1000, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(damageOf(base, screenOf(c.next)), c.damaged);
    }
}

TEST(Damage, ANewSizeOrClearColourIsTheWholeScreen) {
    const DrawList base = screenOf({box(10, 10, 50, 50)});
    DrawList resized = base;
    resized.screenSize = {800, 600};
    EXPECT_EQ(damageOf(base, resized), (std::vector<PixelRect>{{0, 0, 800, 600}}));
    DrawList recoloured = base;
    recoloured.clearColor = {1, 0, 0, 1};
    EXPECT_EQ(damageOf(base, recoloured), (std::vector<PixelRect>{{0, 0, 1000, 500}}));
}

TEST(Damage, ManyScatteredChangesBecomeOneRectangle) {
    std::vector<DrawCommand> a, b;
    for (int i = 0; i < 20; ++i) {
        a.push_back(box(float(i * 40), 0, 10, 10));
        b.push_back(box(float(i * 40), 1, 10, 10));
    }
    EXPECT_EQ(damageOf(screenOf(a), screenOf(b)), (std::vector<PixelRect>{{0, 0, 770, 11}}));
}
