#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <SDL.h>

#include "engine/backend/sdl/fill.h"

namespace engine::sdl {

namespace {

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// True when the quad (top-left, top-right, bottom-right, bottom-left) is an unrotated rectangle.
bool axisAligned(const std::array<Vec2, 4>& q) {
    constexpr float e = 0.01f;
    return std::abs(q[0].y - q[1].y) < e && std::abs(q[3].y - q[2].y) < e && std::abs(q[0].x - q[3].x) < e &&
           std::abs(q[1].x - q[2].x) < e;
}

// Whether a command leaves a mark on a screen of `screen` pixels. Transparent commands do not (a
// mesh carries its colours per vertex), nor pictures squashed flat (a panel scaled to zero before
// it pops up) or wholly off the screen (an item waiting to slide in): their rasters wait until
// they show.
bool shows(const DrawCommand& c, Vec2 screen) {
    if (c.kind == DrawCommand::Kind::Triangles) return true;
    if (!(c.color.a > 0)) return false;
    if (c.kind != DrawCommand::Kind::Sprite) return true;
    const auto& q = c.quad;
    Vec2 ex = q[1] - q[0], ey = q[3] - q[0];
    if (std::abs(ex.x * ey.y - ex.y * ey.x) < 1e-3f) return false;
    auto [x0, x1] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
    auto [y0, y1] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
    return x1 > 0 && y1 > 0 && x0 < screen.x && y0 < screen.y;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, std::move(fontFile)) {
    // A stretch is known by its raster's texture, whose address a new texture may take.
    sprites_.onDrop = [this](SDL_Texture* raster) {
        auto it = stretches_.lower_bound({raster, INT_MIN, INT_MIN});
        while (it != stretches_.end() && std::get<0>(it->first) == raster) {
            SDL_DestroyTexture(it->second.texture);
            it = stretches_.erase(it);
        }
    };
}

SdlRenderer::~SdlRenderer() { dropStretches(false); }

void SdlRenderer::resetTextures() {
    dropStretches(false);
    sprites_.clear();
    texts_.clear();
}

void SdlRenderer::dropRasters() {
    dropStretches(false);  // they are known by their raster's texture
    sprites_.clear();
}

void SdlRenderer::dropStretches(bool unusedOnly) {
    for (auto it = stretches_.begin(); it != stretches_.end();) {
        if (unusedOnly && it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = stretches_.erase(it);
    }
}

SDL_Texture* SdlRenderer::stretched(SDL_Texture* t, int w, int h) {
    Stretch& s = stretches_[{t, w, h}];
    s.used = true;
    if (s.texture) return s.texture;
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!s.texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, s.texture);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &blend);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(s.texture, blend);
    return s.texture;
}

// A texture over a parallelogram, tinted. The plain copy path when the quad is a rectangle (the
// common case, and the fast one on the software renderer), else two triangles.
void SdlRenderer::texturedQuad(SDL_Texture* t, const std::array<Vec2, 4>& q, Color tint, Vec2 uvMin, Vec2 uvMax,
                               bool opaque) {
    const SDL_Color color = toSdl(tint);
    const SDL_BlendMode blend = opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const bool whole = uvMin.x <= 0 && uvMin.y <= 0 && uvMax.x >= 1 && uvMax.y >= 1;
    if (axisAligned(q)) {
        SDL_FRect dst{std::min(q[0].x, q[1].x), std::min(q[0].y, q[3].y), std::abs(q[1].x - q[0].x),
                      std::abs(q[3].y - q[0].y)};
        int flip = (q[1].x < q[0].x ? SDL_FLIP_HORIZONTAL : 0) | (q[3].y < q[0].y ? SDL_FLIP_VERTICAL : 0);
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        // A label laid out at its texture's size may come out a hair short of it (99.99998).
        if (std::abs(dst.w - float(tw)) < 1e-3f) dst.w = float(tw);
        if (std::abs(dst.h - float(th)) < 1e-3f) dst.h = float(th);
        SDL_Rect src{};
        const SDL_Rect* srcp = nullptr;
        if (!whole) {
            src = {int(std::lround(uvMin.x * tw)), int(std::lround(uvMin.y * th)),
                   std::max(1, int(std::lround((uvMax.x - uvMin.x) * tw))),
                   std::max(1, int(std::lround((uvMax.y - uvMin.y) * th)))};
            srcp = &src;
        } else if (!flip && (int(dst.w) != tw || int(dst.h) != th) && dst.w >= 1 && dst.h >= 1) {
            // Stretched once to the whole pixels it covers (the software renderer truncates the
            // size): a copy at its own size is quick, and the same when clipped.
            if (SDL_Texture* fitted = stretched(t, int(dst.w), int(dst.h))) t = fitted;
        }
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        SDL_SetTextureBlendMode(t, blend);
        if (flip) SDL_RenderCopyExF(renderer_, t, srcp, &dst, 0, nullptr, SDL_RendererFlip(flip));
        else SDL_RenderCopyF(renderer_, t, srcp, &dst);
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // a turned picture has transparent corners
    const float kU[4] = {uvMin.x, uvMax.x, uvMax.x, uvMin.x}, kV[4] = {uvMin.y, uvMin.y, uvMax.y, uvMax.y};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, color, {kU[i], kV[i]}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, kIndices, 6);
}

float SdlRenderer::rasterScale(const DrawCommand& c) const {
    const Sprite& s = *c.sprite;
    float w = 0, h = 0;
    if (c.kind == DrawCommand::Kind::Triangles) {
        // The mesh's extent on screen against its extent in the picture.
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
        for (const Vertex& v : c.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
            v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
        }
        if (u1 - u0 > 1e-3f) w = (x1 - x0) / (u1 - u0);
        if (v1 - v0 > 1e-3f) h = (y1 - y0) / (v1 - v0);
    } else {
        // A quad showing part of the picture stands for the whole picture at its scale.
        w = length(c.quad[1] - c.quad[0]) / std::max(1e-3f, c.uvMax.x - c.uvMin.x);
        h = length(c.quad[3] - c.quad[0]) / std::max(1e-3f, c.uvMax.y - c.uvMin.y);
    }
    float scale = std::max(w / float(std::max(s.pixelWidth, 1)), h / float(std::max(s.pixelHeight, 1)));
    return scale > 0 ? scale : 1;
}

void SdlRenderer::draw(const DrawList& list) { drawAll(list, nullptr, nullptr); }

void SdlRenderer::drawWithin(const DrawList& list, const std::vector<PixelRect>& regions,
                             const std::vector<PixelRect>& bounds) {
    drawAll(list, &regions, &bounds);
}

std::vector<PixelRect> SdlRenderer::boundsOf(const DrawList& list) {
    std::vector<PixelRect> out;
    out.reserve(list.commands.size());
    for (const DrawCommand& c : list.commands) out.push_back(bounds(c, list.screenSize));
    return out;
}

void SdlRenderer::drawAll(const DrawList& list, const std::vector<PixelRect>* regions,
                          const std::vector<PixelRect>* bounds) {
    // Pictures this frame shows and nobody has drawn at this size yet are rasterised together;
    // hidden ones wait until they show. Each textured command's raster scale is worked out once.
    scales_.assign(list.commands.size(), 0);
    std::vector<SpriteCache::Request> misses;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        bool textured = c.kind == DrawCommand::Kind::Sprite || c.kind == DrawCommand::Kind::Triangles;
        if (!textured || !c.sprite || !shows(c, list.screenSize)) continue;
        scales_[i] = rasterScale(c);
        // What is on show is in use, drawn again or not: its raster stays cached (prepare()
        // makes room among the pictures not on show, a partial redraw draws only some).
        if (!sprites_.touch(*c.sprite, scales_[i])) misses.push_back({c.sprite.get(), scales_[i]});
    }
    if (misses.size() > 1) sprites_.prepare(misses);

    Color bg = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), channel(bg.a));
    auto drawCommand = [&](size_t i) {
        const DrawCommand& c = list.commands[i];
        switch (c.kind) {
        case DrawCommand::Kind::Sprite:
            if (c.sprite) drawSprite(c, sprites_.get(*c.sprite, scales_[i]));
            else drawRect(c);  // an image without a sprite is a tinted rectangle
            break;
        case DrawCommand::Kind::Text:
            drawText(c);
            break;
        case DrawCommand::Kind::Triangles:
            drawTriangles(c, c.sprite ? &sprites_.get(*c.sprite, scales_[i]) : nullptr);
            break;
        case DrawCommand::Kind::Rect:
            drawRect(c);
            break;
        }
    };
    if (!regions) {
        SDL_RenderClear(renderer_);
        for (size_t i = 0; i < list.commands.size(); ++i)
            if (shows(list.commands[i], list.screenSize)) drawCommand(i);
    } else {
        const std::vector<PixelRect>& where = *bounds;
        for (const PixelRect& r : *regions) {
            SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_RenderSetClipRect(renderer_, &clip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), channel(bg.a));
            SDL_RenderFillRect(renderer_, &clip);
            for (size_t i = 0; i < list.commands.size() && i < where.size(); ++i)
                if (where[i].intersects(r)) drawCommand(i);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    dropStretches(true);
    sprites_.endFrame();
    texts_.endFrame();
}

PixelRect SdlRenderer::bounds(const DrawCommand& c, Vec2 screen) {
    if (!shows(c, screen)) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto hold = [&](Vec2 p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    if (c.kind == DrawCommand::Kind::Triangles) {
        for (const Vertex& v : c.vertices) hold(v.position);
    } else if (c.kind == DrawCommand::Kind::Text) {
        PlacedText placed = placeText(c);
        if (!placed.texture) return {};
        for (Vec2 p : placed.quad) hold(p);
    } else {
        for (Vec2 p : c.quad) hold(p);
    }
    if (x0 > x1) return {};
    // A pixel of room each side: filtered edges and whole-pixel rounding reach that far.
    return {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
}

void SdlRenderer::drawSprite(const DrawCommand& c, const SpriteCache::Texture& t) {
    if (!t.texture) return;
    // The placeholder keeps its own colours so it stays visible on any tint, but fades like art.
    Color tint = t.placeholder ? Color{1, 1, 1, c.color.a} : c.color;
    if (!c.filled || c.fillAmount >= 1)
        return texturedQuad(t.texture, c.quad, tint, c.uvMin, c.uvMax, t.opaque && !t.placeholder);
    SDL_Color color = toSdl(tint);

    std::vector<Vec2> poly = fillPolygon(c.fillMethod, c.fillAmount, c.fillOrigin, c.fillClockwise);
    if (poly.size() < 3) return;
    Vec2 o = c.quad[0], ex = c.quad[1] - c.quad[0], ey = c.quad[3] - c.quad[0];
    std::vector<SDL_Vertex> v;
    v.reserve(poly.size());
    for (Vec2 uv : poly) {
        Vec2 p = o + ex * uv.x + ey * uv.y;
        v.push_back({{p.x, p.y}, color, {uv.x, uv.y}});
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < int(poly.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, t.texture, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

SdlRenderer::PlacedText SdlRenderer::placeText(const DrawCommand& c) {
    // The label's box may be rotated or mirrored: lay the text out in the box's own axes.
    Vec2 ex = c.quad[1] - c.quad[0], ey = c.quad[3] - c.quad[0];
    float w = length(ex), h = length(ey);
    Vec2 ux = w > 1e-3f ? ex * (1 / w) : Vec2{1, 0};
    Vec2 uy = h > 1e-3f ? ey * (1 / h) : Vec2{0, 1};
    // A label's size comes from its data file: keep it to what a texture can hold.
    constexpr int kMaxPixels = 16384;
    int wrap = w >= 1 ? clampToInt(w, 0, kMaxPixels) : 0;
    int size = clampToInt(std::round(c.fontSize), 0, 2048);
    const TextCache::Texture* fitted = &texts_.get(c.text, size, wrap, c.alignX);
    // Shrunk in proportion until it fits (lines may rewrap at the smaller size: a few tries).
    for (int tries = 0; c.shrinkToFit && fitted->texture && tries < 4; ++tries) {
        const float over =
            std::max(float(fitted->width) / std::max(w, 1.0f), float(fitted->height) / std::max(h, 1.0f));
        if (over <= 1 || size <= 2) break;
        size = std::max(2, std::min(size - 1, int(float(size) / over)));
        fitted = &texts_.get(c.text, size, wrap, c.alignX);
    }
    const TextCache::Texture& t = *fitted;
    if (!t.texture) return {};
    float tw = float(t.width), th = float(t.height);
    float ox = c.alignX == 0 ? 0 : c.alignX == 2 ? w - tw : (w - tw) / 2;
    float oy = c.alignY == 0 ? 0 : c.alignY == 2 ? h - th : (h - th) / 2;
    auto at = [&](float x, float y) { return c.quad[0] + ux * x + uy * y; };
    return {t.texture, {at(ox, oy), at(ox + tw, oy), at(ox + tw, oy + th), at(ox, oy + th)}};
}

void SdlRenderer::drawText(const DrawCommand& c) {
    PlacedText placed = placeText(c);
    if (placed.texture) texturedQuad(placed.texture, placed.quad, c.color);
}

void SdlRenderer::drawTriangles(const DrawCommand& c, const SpriteCache::Texture* t) {
    int n = int(c.vertices.size());
    if (n == 0 || c.indices.empty() || c.indices.size() % 3 != 0) return;
    if (std::any_of(c.indices.begin(), c.indices.end(), [n](int i) { return i < 0 || i >= n; })) return;
    std::vector<SDL_Vertex> v;
    v.reserve(c.vertices.size());
    for (const Vertex& x : c.vertices) v.push_back({{x.position.x, x.position.y}, toSdl(x.color), {x.uv.x, x.uv.y}});
    SDL_Texture* tex = t ? t->texture : nullptr;
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, tex, v.data(), n, c.indices.data(), int(c.indices.size()));
}

void SdlRenderer::drawRect(const DrawCommand& c) {
    SDL_Color color = toSdl(c.color);
    const auto& q = c.quad;
    if (axisAligned(q)) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_FRect r{std::min(q[0].x, q[1].x), std::min(q[0].y, q[3].y), std::abs(q[1].x - q[0].x),
                    std::abs(q[3].y - q[0].y)};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, color, {0, 0}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

}  // namespace engine::sdl
