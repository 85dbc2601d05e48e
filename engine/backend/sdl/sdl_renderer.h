#pragma once
// Draws an engine::DrawList onto an SDL_Renderer: sprites (rasterised at their drawn size, see
// sprite_cache.h) tinted by the command colour, partial fills, text labels, triangle meshes and
// solid rectangles, in list order. Axis-aligned pictures take SDL's plain copy path; rotated or
// sheared ones and fills go through SDL_RenderGeometry.
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/sprite_cache.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/render/damage.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, std::string fontFile);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the list's clear colour and draws every command; does not present.
    void draw(const DrawList& list);
    // The same, only inside `regions` (the rest of the target keeps what it holds): each region
    // ends with the very pixels a whole draw gives it. `bounds`: boundsOf(list).
    void drawWithin(const DrawList& list, const std::vector<PixelRect>& regions, const std::vector<PixelRect>& bounds);
    // The pixels each command may touch (empty for one that shows nothing).
    std::vector<PixelRect> boundsOf(const DrawList& list);
    // The renderer lost its textures (device reset): rebuild them on demand.
    void resetTextures();
    // Lets the sprite rasters go (low memory): made again when drawn.
    void dropRasters();

    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    void drawSprite(const DrawCommand& c, const SpriteCache::Texture& t);
    void drawText(const DrawCommand& c);
    void drawTriangles(const DrawCommand& c, const SpriteCache::Texture* t);
    void drawRect(const DrawCommand& c);
    // `opaque`: the picture has no transparent pixel, so unfaded it is copied without blending.
    void texturedQuad(SDL_Texture* t, const std::array<Vec2, 4>& q, Color color, Vec2 uvMin = {0, 0},
                      Vec2 uvMax = {1, 1}, bool opaque = false);
    SDL_Texture* stretched(SDL_Texture* t, int w, int h);
    float rasterScale(const DrawCommand& c) const;
    // Where a text command's label lands, in screen pixels (top-left, top-right, bottom-right,
    // bottom-left), with its texture; no texture when it shows nothing.
    struct PlacedText {
        SDL_Texture* texture = nullptr;
        std::array<Vec2, 4> quad{};
    };
    PlacedText placeText(const DrawCommand& c);
    PixelRect bounds(const DrawCommand& c, Vec2 screen);
    void drawAll(const DrawList& list, const std::vector<PixelRect>* regions, const std::vector<PixelRect>* bounds);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    std::vector<float> scales_;  // per command of the frame being drawn
    // Pictures drawn at another size than their raster's, stretched once to that size: SDL's own
    // scaled copy would cost as much every frame, and would sample differently when clipped.
    struct Stretch {
        SDL_Texture* texture = nullptr;
        bool used = false;  // in the frame being drawn
    };
    std::map<std::tuple<SDL_Texture*, int, int>, Stretch> stretches_;
    void dropStretches(bool unusedOnly);
};

}  // namespace engine::sdl
