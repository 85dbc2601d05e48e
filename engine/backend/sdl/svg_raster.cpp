/*
 * Draws SVG text into an SDL surface, splitting a large picture into bands of rows that are
 * rasterised side by side and then copied under one another. The calling thread draws the first
 * band and a worker thread draws each of the others; all are joined before the pieces are read.
 * When the split is not worth it or fails, the whole picture is drawn in one go.
 */
#include "engine/backend/sdl/svg_raster.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/media/svg_band.h"

namespace engine::sdl {

namespace {

// Below this many pixels a band's own set-up (parsing, edges) costs more than sharing saves.
constexpr long kPixelsPerBand = 128 * 1024;

SDL_Surface* rasteriseWhole(std::string_view text, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

SDL_Surface* rasteriseSvg(std::string_view text, int width, int height, int bands) {
    // 1920 x 1080 is 2073600 pixels, enough for 15 bands, so 8 cores give 8; 512 x 256 gives 1 and
    // is drawn whole. An unknown core count, reported as 0, counts as 1.
    if (bands <= 0)
        bands = int(std::min<long>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u),
                                   long(width) * height / kPixelsPerBand));
    auto cut = bands >= 2 ? media::svgBands(text, width, height, bands) : std::nullopt;
    if (!cut || cut->bands.size() < 2) return rasteriseWhole(text, width, height);

    std::vector<SDL_Surface*> pieces(cut->bands.size(), nullptr);
    // Each thread writes only its own slot, so no lock is needed.
    auto draw = [&](size_t k) { pieces[k] = rasteriseWhole(cut->bands[k].svg, width, cut->bands[k].rows); };
    std::vector<std::thread> workers;
    for (size_t k = 1; k < pieces.size(); ++k) workers.emplace_back(draw, k);
    draw(0);
    for (auto& w : workers) w.join();

    SDL_Surface* whole = nullptr;
    if (std::all_of(pieces.begin(), pieces.end(), [](SDL_Surface* p) { return p != nullptr; }))
        whole = SDL_CreateRGBSurfaceWithFormat(0, cut->width, cut->height, 32, pieces[0]->format->format);
    for (size_t k = 0; k < pieces.size() && whole; ++k) {
        SDL_Surface* p = pieces[k];
        // Copies alpha as it is; blending onto the empty surface would darken half-transparent
        // edges.
        SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
        SDL_Rect from{0, 0, std::min(p->w, whole->w), std::min(p->h, cut->bands[k].rows)};
        SDL_Rect to{0, cut->bands[k].top, 0, 0};
        SDL_BlitSurface(p, &from, whole, &to);
    }
    for (SDL_Surface* p : pieces)
        if (p) SDL_FreeSurface(p);
    return whole ? whole : rasteriseWhole(text, width, height);
}

}  // namespace engine::sdl
