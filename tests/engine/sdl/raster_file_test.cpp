// Rasters read back from the disk cache: the same pixels, or nothing at all for damaged bytes.
#include "engine/backend/sdl/raster_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <SDL.h>

namespace {

// A 37 x 5 raster with a different value in every pixel, so a shifted or mixed-up row shows.
SDL_Surface* pattern() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0x80000000u | uint32_t(y * 1000 + x);
    return s;
}

TEST(RasterFile, ReadsBackTheSamePixels) {
    SDL_Surface* in = pattern();
    std::string bytes = engine::sdl::encodeRaster(*in);
    SDL_Surface* out = engine::sdl::decodeRaster(bytes);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(out->w, in->w);
    ASSERT_EQ(out->h, in->h);
    for (int y = 0; y < in->h; ++y)
        EXPECT_EQ(std::memcmp(static_cast<char*>(out->pixels) + y * out->pitch,
                              static_cast<char*>(in->pixels) + y * in->pitch, size_t(in->w) * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(in);
    SDL_FreeSurface(out);
}

TEST(RasterFile, DamagedBytesGiveNoRaster) {
    SDL_Surface* in = pattern();
    const std::string good = engine::sdl::encodeRaster(*in);
    SDL_FreeSurface(in);
    auto with = [&](size_t at, char c) {
        std::string b = good;
        b[at] = c;
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"the header alone", good.substr(0, 12)},
        {"cut short", good.substr(0, good.size() - 3)},
        {"another layout's version", with(3, '2')},
        {"a flipped byte in the pixels", with(good.size() / 2, char(good[good.size() / 2] ^ 0x10))},
        {"a wider size in the header", with(4, 38)},
        {"no width", with(4, 0)},
        {"a size no texture has", with(7, 1)},                 // 16 million pixels wide
        {"more pixels than the bytes can hold", with(9, 63)},  // 37 x 16,133 from a few hundred bytes
    };
    for (const Case& c : cases) {
        SDL_Surface* out = engine::sdl::decodeRaster(c.bytes);
        EXPECT_EQ(out, nullptr) << c.what;
        if (out) SDL_FreeSurface(out);
    }
}

}  // namespace
