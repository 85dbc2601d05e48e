#include "engine/backend/sdl/raster_file.h"

#include <cstdint>
#include <cstring>

#include <SDL.h>
#include <zlib.h>

namespace engine::sdl {

namespace {

// "CKR" and the layout's version, then width and height (little-endian), then the deflated rows.
constexpr char kMagic[4] = {'C', 'K', 'R', '1'};
constexpr size_t kHeader = 12;
constexpr uint32_t kMaxSide = 16384;

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

uint32_t get32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

std::string encodeRaster(const SDL_Surface& argb) {
    // 32-bit rows are never padded, so the pixels are one block.
    if (argb.pitch != argb.w * 4) return {};
    std::string out(kMagic, sizeof kMagic);
    put32(out, uint32_t(argb.w));
    put32(out, uint32_t(argb.h));
    // Deflated a piece at a time into the growing result: art packs to a small share of its
    // pixels, and a buffer the size of the raster would be a second raster for a moment.
    z_stream z{};
    // The fastest level: a raster is written on the first run, while the player waits.
    if (deflateInit(&z, 1) != Z_OK) return {};
    z.next_in = static_cast<Bytef*>(argb.pixels);
    z.avail_in = uInt(size_t(argb.w) * size_t(argb.h) * 4);
    constexpr size_t kPiece = 64 * 1024;
    int status = Z_OK;
    while (status == Z_OK) {
        const size_t at = out.size();
        out.resize(at + kPiece);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
        z.avail_out = uInt(kPiece);
        status = deflate(&z, Z_FINISH);
        out.resize(at + kPiece - z.avail_out);
    }
    deflateEnd(&z);
    if (status != Z_STREAM_END) return {};
    return out;
}

SDL_Surface* decodeRaster(std::string_view bytes) {
    if (bytes.size() <= kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return nullptr;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    uint32_t w = get32(p + 4), h = get32(p + 8);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    // Deflate packs at most about 1032 to 1: a header claiming more than its bytes can hold is
    // damaged, and its surface is not even made.
    const uLong size = uLong(w) * h * 4;
    if (size / 1032 > bytes.size() - kHeader) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    uLongf got = size;
    if (s->pitch != int(w * 4) ||
        uncompress(static_cast<Bytef*>(s->pixels), &got, p + kHeader, uLong(bytes.size() - kHeader)) != Z_OK ||
        got != size) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace engine::sdl
