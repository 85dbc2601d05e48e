/*
 * Draws into memory through SDL's software renderer and reads pixels back, either from that
 * surface or from a picture file. Offscreen owns both the surface and its renderer for its whole
 * life. readPicture() converts what it loads to one byte order and copies it into a plain Picture,
 * which holds no SDL object.
 */
#include "engine/backend/sdl/offscreen.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

Offscreen::Offscreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The message is copied before the surface is freed, as later SDL calls may replace it.
        // The destructor does not run when a constructor throws, so the surface has to be freed
        // here.
        std::string why = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " off-screen picture: " + why);
    }
}

Offscreen::~Offscreen() {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

int Offscreen::width() const { return surface_->w; }
int Offscreen::height() const { return surface_->h; }

Rgba Offscreen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 255};
    // SDL may hold drawing commands back in a batch; without the flush the surface could lack the
    // latest ones.
    SDL_RenderFlush(renderer_);
    Uint32 p = static_cast<const Uint32*>(surface_->pixels)[size_t(y) * size_t(surface_->pitch / 4) + size_t(x)];
    Rgba c;
    SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

Rgba Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

Picture readPicture(const std::string& path) {
    Picture out;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    out.width = s->w;
    out.height = s->h;
    out.pixels.resize(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, which may be larger than four bytes times the width.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < s->w; ++x)
            out.pixels[size_t(y) * size_t(s->w) + size_t(x)] = {row[4 * x], row[4 * x + 1], row[4 * x + 2],
                                                                row[4 * x + 3]};
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine::sdl
