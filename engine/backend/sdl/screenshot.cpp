/*
 * Writes RGB pixels to a PNG file through libpng. saveScreenshot() reads the renderer's output
 * into a tightly packed buffer and passes it to writePng(), which opens the file, lets encode()
 * fill it and cleans up after a failure. An error inside libpng travels through PngFailure: the
 * handler stores the text and jumps back into encode(), which reports false.
 */
#include "engine/backend/sdl/screenshot.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <png.h>

namespace engine::sdl {

namespace {

struct PngFailure {
    std::jmp_buf jump;
    char message[256] = "";
};

// libpng requires that an error handler does not return, hence the jump. The text is copied first,
// into a struct that lives in writePng()'s frame and so survives it.
void onPngError(png_structp png, png_const_charp message) {
    auto* f = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(f->message, sizeof f->message, "%s", message);
    std::longjmp(f->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Only plain C objects live in this frame: libpng reports errors with longjmp.
bool encode(std::FILE* out, const uint8_t* rgb, int width, int height, int pitch, PngFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // The jump target must be set before the writing calls below, since any of them may fail. Both
    // pointers are assigned before setjmp and left alone until they are destroyed, so they still
    // hold their values after a jump.
    if (!info || setjmp(failure.jump)) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    // Level 1 with the "up" filter: about as small as the default on flat art, several times faster.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rgb + size_t(y) * size_t(pitch)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const uint8_t* rgb, int width, int height, int pitch, std::string& error) {
    if (width <= 0 || height <= 0 || pitch < width * 3) {
        error = "empty picture";
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    PngFailure failure;
    bool ok = encode(out, rgb, width, height, pitch, failure);
    // The file is closed even when encoding failed. Closing also flushes buffered bytes, so a full
    // disk may show up only here and has to count as a failure.
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) {
        // A failed close leaves no libpng message, so a general one is used.
        error = failure.message[0] ? failure.message : "write failed";
        // Only a half-written picture goes: a device in its place (/dev/full) stays.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::remove(path.c_str());
    }
    return ok;
}

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = SDL_GetError();
        return false;
    }
    // Three bytes a pixel without row padding: 1920x1080 takes 6220800 bytes.
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), w * 3) != 0) {
        error = SDL_GetError();
        return false;
    }
    return writePng(path, pixels.data(), w, h, w * 3, error);
}

}  // namespace engine::sdl
