#pragma once
// Screenshots as PNG files: RGB, written at a low compression level (a full-HD frame in ~20 ms).
#include <cstdint>
#include <string>

struct SDL_Renderer;

namespace engine::sdl {

// Writes `height` rows of `width` RGB pixels, `pitch` bytes apart. False (and why) on failure.
bool writePng(const std::string& path, const uint8_t* rgb, int width, int height, int pitch, std::string& error);

// What the renderer has drawn so far (before presenting), as a PNG file.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine::sdl
