#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

COOKLING_DEFINE_COMPONENT(Image)

void Image::reflect(Reflector<Image>& r) {
    r.field("sprite", &Image::sprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .method("SetNativeSize", &Image::SetNativeSize)
        .method("SetFillAmount", &Image::setFillAmount);
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    float perUnit = sprite->pixelsPerUnit > 0 ? 100 / sprite->pixelsPerUnit : 1;
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({sprite->pixelWidth * perUnit, sprite->pixelHeight * perUnit});
}

void Image::draw(DrawList& out, const DrawContext& ctx) const {
    // A scene file may carry any number; drawing keeps to 0..1 as the setter does.
    float fill = std::clamp(fillAmount_, 0.0f, 1.0f);
    Color c = drawColor(ctx);
    const RectTransform* rt = rectTransform();
    if (c.a <= 0 || fill <= 0 || !rt) return;

    DrawCommand cmd;
    cmd.kind = sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
    cmd.sprite = sprite;
    cmd.color = c;
    Rect r = rt->rect();
    if (preserveAspect && sprite && sprite->pixelHeight > 0 && r.height > 0) {
        // Fit the sprite's aspect inside the rectangle; the pivot decides where the spare room goes.
        float spriteAspect = float(sprite->pixelWidth) / float(sprite->pixelHeight);
        Vec2 pivot = rt->pivot();
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    cmd.quad = screenQuadOf(r, ctx);
    if (fill < 1) {
        cmd.filled = true;
        cmd.fillMethod = fillMethod;
        cmd.fillAmount = fill;
        cmd.fillOrigin = fillOrigin;
        cmd.fillClockwise = fillClockwise;
    }
    out.commands.push_back(std::move(cmd));
}

}  // namespace engine
