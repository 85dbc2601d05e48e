#pragma once
// SVG text drawn into pixels by SDL_image. A large picture (a full-screen background) is drawn in
// bands of rows on several threads: the rasteriser works on one, and such a picture is most of
// the first frame of a scene.
#include <string_view>

struct SDL_Surface;

namespace engine::sdl {

// The picture scaled to fit width x height, keeping its aspect; null when it cannot be drawn (see
// SDL_GetError). `bands`: how many bands of rows to draw side by side; 0 leaves it to the
// picture's size and the machine's cores. The caller frees the surface.
SDL_Surface* rasteriseSvg(std::string_view text, int width, int height, int bands = 0);

}  // namespace engine::sdl
