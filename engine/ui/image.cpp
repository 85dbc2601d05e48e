/*
 * Draws a sprite, or a plain rectangle when there is none, into the layout rectangle. draw()
 * prepares one command with the final colour, then the fit mode either repeats it as tiles, crops
 * its uv range or shrinks its rectangle. Only what remains a single, uncropped image carries a
 * partial fill; tiles and Cover are drawn whole, though a fill of 0 hides every mode.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codecs.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Image)

void Image::reflect(Reflector<Image>& r) {
    r.field("sprite", &Image::sprite)
        .field("fit", &Image::fit)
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
    // At 100 pixels per unit one pixel is one canvas unit; a 512 pixel wide sprite at 200 per unit
    // becomes 256 wide.
    float perUnit = sprite->pixelsPerUnit > 0 ? 100 / sprite->pixelsPerUnit : 1;
    // Both anchors are brought to one point first, so that the size delta is the whole size and
    // not an addition to a stretched span.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({sprite->pixelWidth * perUnit, sprite->pixelHeight * perUnit});
}

namespace {
constexpr int kMaxTiles = 256;  // a rectangle far wider than high draws at most this many tiles
}  // namespace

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
    // The size checks also protect the divisions below: without positive sizes the image is simply
    // stretched.
    bool keepsAspect = fit != ImageFit::Stretch && sprite && sprite->pixelHeight > 0 && sprite->pixelWidth > 0 &&
                       r.height > 0 && r.width > 0;
    float spriteAspect = keepsAspect ? float(sprite->pixelWidth) / float(sprite->pixelHeight) : 1;
    Vec2 pivot = rt->pivot();
    if (keepsAspect && fit == ImageFit::TileX) {
        float tile = r.height * spriteAspect;
        // Rounds up so that partly visible tiles are included; the small subtraction keeps a
        // rounding error in an exact fit from adding another tile.
        int n = std::min(kMaxTiles, int(std::ceil(r.width / tile - 1e-4f)));
        // Centres the row, with the overhang shared by both ends. A 1000 x 200 rectangle and a 2:1
        // sprite give tiles 400 wide, three of them, starting 100 left of the rectangle.
        float x0 = r.x + (r.width - float(n) * tile) * 0.5f;
        for (int k = 0; k < n; ++k) {
            float a = std::max(r.x, x0 + float(k) * tile), b = std::min(r.x + r.width, x0 + float(k + 1) * tile);
            if (b <= a) continue;
            DrawCommand t = cmd;
            // A clipped tile shows only its matching part: in that example the first tile has u
            // from 0.25 to 1 and the last from 0 to 0.75.
            t.uvMin = {(a - (x0 + float(k) * tile)) / tile, 0};
            t.uvMax = {(b - (x0 + float(k) * tile)) / tile, 1};
            t.quad = screenQuadOf({a, r.y, b - a, r.height}, ctx);
            out.commands.push_back(std::move(t));
        }
        return;
    }
    if (keepsAspect && fit == ImageFit::Cover) {
        // The sprite's part that fills the rectangle at the sprite's aspect (uv y runs down).
        float rectAspect = r.width / r.height;
        if (rectAspect > spriteAspect) {
            float shown = spriteAspect / rectAspect;
            // The pivot picks which part survives. A square sprite in a 2:1 rectangle shows half
            // its height: v 0.25 to 0.75 with pivot 0.5, or the top half with pivot 1, hence the 1
            // - pivot.y.
            cmd.uvMin.y = (1 - shown) * (1 - pivot.y);
            cmd.uvMax.y = cmd.uvMin.y + shown;
        } else {
            float shown = rectAspect / spriteAspect;
            cmd.uvMin.x = (1 - shown) * pivot.x;
            cmd.uvMax.x = cmd.uvMin.x + shown;
        }
    } else if (keepsAspect && fit == ImageFit::Contain) {
        // Fit the sprite's aspect inside the rectangle; the pivot decides where the spare room goes.
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            // A square sprite in a 400 x 100 rectangle is 100 wide; pivot 0.5 moves it 150 right,
            // to the middle. The offset needs the old width, so it comes before the width is
            // replaced.
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    cmd.quad = screenQuadOf(r, ctx);
    if (fill < 1 && fit != ImageFit::Cover) {
        cmd.filled = true;
        cmd.fillMethod = fillMethod;
        cmd.fillAmount = fill;
        cmd.fillOrigin = fillOrigin;
        cmd.fillClockwise = fillClockwise;
    }
    out.commands.push_back(std::move(cmd));
}

}  // namespace engine
