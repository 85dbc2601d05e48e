/*
 * Emits one text command for the label's rectangle, and none when the text is empty, the colour is
 * fully transparent or there is no layout rectangle.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/field_codecs.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Text)

void Text::reflect(Reflector<Text>& r) {
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .method("SetText", &Text::SetText);
}

Text::Text() {
    raycastTarget = false;
    color = {0.2f, 0.2f, 0.2f, 1};
}

void Text::draw(DrawList& out, const DrawContext& ctx) const {
    Color c = drawColor(ctx);
    if (c.a <= 0 || text.empty() || !rectTransform()) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.quad = screenQuad(ctx);
    cmd.color = c;
    cmd.text = text;
    // Font size in pixels: one canvas unit up the object's own y axis, on screen.
    Vec2 a = ctx.toScreen(transform().transformPoint({0, 0, 0}));
    // Measuring a transformed unit makes the font follow the object's scale and the screen: if it
    // spans 1.5 pixels, size 48 becomes 72.
    Vec2 b = ctx.toScreen(transform().transformPoint({0, 1, 0}));
    cmd.fontSize = static_cast<float>(fontSize) * std::hypot(b.x - a.x, b.y - a.y);
    int anchor = static_cast<int>(alignment);
    // This relies on TextAnchor listing rows of three: MiddleRight is 5, giving alignX 2 and
    // alignY 1.
    cmd.alignX = anchor % 3;
    cmd.alignY = anchor / 3;
    out.commands.push_back(std::move(cmd));
}

}  // namespace engine
