#pragma once
// A sprite raster as kept in the disk cache: its size and its ARGB8888 pixels, deflated. Flat art
// shrinks 20 to 100 times and inflates in a few milliseconds, where rasterising it again takes
// tens.
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine::sdl {

// The bytes of an ARGB8888 surface.
std::string encodeRaster(const SDL_Surface& argb);
// A new ARGB8888 surface (the caller frees it), or null when the bytes are not a whole raster in
// this layout: damaged, cut short, of another version, or with a size beyond any texture's.
SDL_Surface* decodeRaster(std::string_view bytes);

}  // namespace engine::sdl
