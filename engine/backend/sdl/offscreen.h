#pragma once
// Pictures without a window: an off-screen surface with SDL's software renderer drawing into it
// (headless frames and screenshots need no video driver at all), and reading picture files back
// as pixels (tests check screenshots with it).
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba, Rgba) = default;
};

class Offscreen {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const;
    int height() const;
    // A pixel drawn so far (opaque black outside the picture).
    Rgba pixel(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // row by row
    bool empty() const { return pixels.empty(); }
    Rgba at(int x, int y) const;
};

// A PNG (or any picture SDL_image reads) as RGBA pixels; empty when it cannot be read.
Picture readPicture(const std::string& path);

}  // namespace engine::sdl
