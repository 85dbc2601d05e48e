#pragma once
// Draws an engine::DrawList onto an SDL_Renderer: sprites (rasterised at their drawn size, see
// sprite_cache.h) tinted by the command colour, partial fills, text labels, triangle meshes and
// solid rectangles, in list order. Axis-aligned pictures take SDL's plain copy path; rotated or
// sheared ones and fills go through SDL_RenderGeometry.
#include <string>
#include <vector>

#include "engine/backend/sdl/sprite_cache.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace engine::sdl {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, std::string fontFile);

    // Clears to the list's clear colour and draws every command; does not present.
    void draw(const DrawList& list);
    // The renderer lost its textures (device reset): rebuild them on demand.
    void resetTextures();

    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    void drawSprite(const DrawCommand& c, const SpriteCache::Texture& t);
    void drawText(const DrawCommand& c);
    void drawTriangles(const DrawCommand& c, const SpriteCache::Texture* t);
    void drawRect(const DrawCommand& c);
    float rasterScale(const DrawCommand& c) const;

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    std::vector<float> scales_;  // per command of the frame being drawn
};

}  // namespace engine::sdl
