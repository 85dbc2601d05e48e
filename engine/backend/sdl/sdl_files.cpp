#include "engine/backend/sdl/sdl_files.h"

#include <SDL.h>

#include "engine/core/disk_cache.h"

namespace engine::sdl {
namespace {

class RwReader final : public files::Reader {
public:
    explicit RwReader(SDL_RWops* rw) : rw_(rw) {}
    ~RwReader() override { SDL_RWclose(rw_); }
    RwReader(const RwReader&) = delete;
    RwReader& operator=(const RwReader&) = delete;

    std::optional<std::size_t> read(char* into, std::size_t size) override {
        const std::size_t got = SDL_RWread(rw_, into, 1, size);
        // SDL_RWread gives 0 both at the end and on an error: short of the end is an error. (Not
        // told by SDL's error message: on a worker thread that makes SDL keep a buffer for the
        // thread that is never freed.)
        if (got == 0 && size > 0) {
            const Sint64 at = SDL_RWtell(rw_), end = SDL_RWsize(rw_);
            if (at >= 0 && end >= 0 && at < end) return std::nullopt;
        }
        return got;
    }
    std::optional<std::uint64_t> size() override {
        const Sint64 n = SDL_RWsize(rw_);
        if (n < 0) return std::nullopt;
        return std::uint64_t(n);
    }

private:
    SDL_RWops* rw_;
};

}  // namespace

files::Kind SdlFileSource::kind(const std::string& path) const {
    // Files on disk say what they are; a file inside the app package is only known by opening it.
    if (files::Kind k = files::standardSource().kind(path);
        k != files::Kind::Missing || path.empty() || path.front() == '/')
        return k;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        SDL_RWclose(rw);
        return files::Kind::File;
    }
    return files::Kind::Missing;
}

std::unique_ptr<files::Reader> SdlFileSource::open(const std::string& path) const {
    // Files in an app package have relative names; an absolute one not on disk is not there at all
    // (and asking SDL would leave an error buffer behind on the loaders' threads).
    if (!path.empty() && path.front() == '/' && files::standardSource().kind(path) == files::Kind::Missing)
        return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    return std::make_unique<RwReader>(rw);
}

std::string appDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page keeps this folder in the browser's own storage (IndexedDB) across reloads.
    return "/persistent/";
#else
    char* path = SDL_GetPrefPath("", "cookling");
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
#endif
}

std::string cacheFolder() {
#if defined(__EMSCRIPTEN__)
    // In a browser the files live in memory: a cache there would only hold every raster twice.
    return {};
#elif defined(__ANDROID__) || defined(__IPHONEOS__)
    const std::string app = appDataFolder();
    return app.empty() ? std::string() : app + "cache";
#else
    return DiskCache::defaultFolder();
#endif
}

}  // namespace engine::sdl
