// A large picture drawn in bands on several threads looks as it does drawn in one piece.
#include "engine/backend/sdl/svg_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <SDL.h>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The largest difference of any channel of any pixel, both as ARGB8888.
int largestDifference(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    int worst = 0;
    for (int row = 0; row < std::min(x->h, y->h); ++row)
        for (int col = 0; col < std::min(x->w, y->w); ++col) {
            uint32_t p = static_cast<uint32_t*>(x->pixels)[row * x->pitch / 4 + col];
            uint32_t q = static_cast<uint32_t*>(y->pixels)[row * y->pitch / 4 + col];
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
        }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return worst;
}

TEST(SvgRaster, BandsDrawTheSamePictureAsOnePiece) {
    // The Home background: gradients, strokes and shapes crossing every band's edge.
    const std::string svg = readFile(COOKLING_ASSETS_DIR "/sprites/backgrounds/bg_home.svg");
    ASSERT_FALSE(svg.empty());
    SDL_Surface* whole = engine::sdl::rasteriseSvg(svg, 679, 382, 1);
    ASSERT_NE(whole, nullptr);
    for (int bands : {2, 7}) {
        SDL_Surface* cut = engine::sdl::rasteriseSvg(svg, 679, 382, bands);
        ASSERT_NE(cut, nullptr) << bands;
        EXPECT_EQ(cut->w, whole->w) << bands;
        EXPECT_NEAR(cut->h, whole->h, 1) << bands;
        // A band off by a fraction of a row moves its edges by a fifth of a pixel (40 levels and
        // more); single-precision rounding at a band's top stays within a few.
        EXPECT_LE(largestDifference(whole, cut), 10) << bands << " bands";
        SDL_FreeSurface(cut);
    }
    SDL_FreeSurface(whole);
}

TEST(SvgRaster, APictureThatCannotBeCutIsDrawnInOnePiece) {
    // No viewBox: the bands could not say where their rows are.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
        "<rect x=\"0\" y=\"32\" width=\"64\" height=\"32\" fill=\"#0000FF\"/></svg>";
    SDL_Surface* s = engine::sdl::rasteriseSvg(svg, 64, 64, 4);
    ASSERT_NE(s, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(static_cast<uint32_t*>(argb->pixels)[10 * argb->pitch / 4 + 10] >> 24, 0u) << "top half empty";
    EXPECT_EQ(static_cast<uint32_t*>(argb->pixels)[50 * argb->pitch / 4 + 10], 0xFF0000FFu) << "bottom half blue";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
}

}  // namespace
