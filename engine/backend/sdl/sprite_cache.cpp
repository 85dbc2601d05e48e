#include "engine/backend/sdl/sprite_cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/raster_file.h"
#include "engine/backend/sdl/svg_raster.h"
#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/files/files.h"

namespace engine::sdl {

namespace {

constexpr std::string_view kDiskKind = "raster";

bool isSvg(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// What a kept raster depends on besides its file and size: the rasteriser that drew it.
const std::string& rasteriser() {
    static const std::string name = [] {
        const SDL_version* v = IMG_Linked_Version();
        return "SDL_image " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." +
               std::to_string(v->patch);
    }();
    return name;
}

}  // namespace

// A decoded picture waiting to become a texture; made on any thread.
struct SpriteCache::Raster {
    SDL_Surface* surface = nullptr;  // ARGB8888
    std::string error;
    bool kept = false;  // read back from the disk cache

    // Takes a picture in any format (null when it could not be read).
    static Raster from(SDL_Surface* raw) {
        Raster r;
        if (raw && raw->w > 0 && raw->h > 0) r.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!r.surface) r.error = *SDL_GetError() ? SDL_GetError() : "not a picture";
        if (raw) SDL_FreeSurface(raw);
        return r;
    }

    static Raster png(const std::string& file) {
        const files::Contents read = files::readAll(file);
        if (!read) return {nullptr, "cannot read the file"};
        return from(IMG_Load_RW(SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size())), 1));
    }

    // An SVG at width x height: from the disk cache when a run before drew it at this size, else
    // rasterised and kept there for the next run. The entry's key holds the file's content, so an
    // edited picture is drawn again.
    static Raster svg(const std::string& file, int width, int height) {
        const files::Contents read = files::readAll(file);
        if (!read) return {nullptr, "cannot read the file"};
        const std::string& text = read.bytes;
        const std::shared_ptr<DiskCache> disk = DiskCache::shared();
        const std::string key = hexHash(contentHash(text)) + " " + std::to_string(width) + "x" +
                                std::to_string(height) + " " + rasteriser();
        if (disk->enabled())
            if (auto kept = disk->get(kDiskKind, key))
                if (SDL_Surface* surface = decodeRaster(*kept)) return {surface, {}, true};
        Raster r = from(rasteriseSvg(text, width, height));
        if (r.surface && disk->enabled())
            if (std::string bytes = encodeRaster(*r.surface); !bytes.empty()) disk->put(kDiskKind, key, bytes);
        return r;
    }
};

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // PNG decoding starts here, on the calling thread: SDL_image's set-up is not thread-safe.
    IMG_Init(IMG_INIT_PNG);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // Larger rasters are drawn scaled up instead.
        if (info.max_texture_width > 0) maxWidth_ = std::min(maxWidth_, info.max_texture_width);
        if (info.max_texture_height > 0) maxHeight_ = std::min(maxHeight_, info.max_texture_height);
    }
}

SpriteCache::~SpriteCache() { clear(); }

int SpriteCache::stepFor(float scale) {
    if (!(scale > 0)) return -32;
    return clampToInt(std::ceil(4 * std::log2(scale) - 0.17f), -32, 32);
}

float SpriteCache::stepScale(int step) { return std::exp2(float(step) / 4); }

SpriteCache::Key SpriteCache::keyFor(const Sprite& sprite, float scale) const {
    return {sprite.file, isSvg(sprite.file) ? stepFor(scale) : 0};
}

bool SpriteCache::missing(const Sprite& sprite, float scale) const {
    return !sprite.missing && !reported_.contains(sprite.file) && !textures_.contains(keyFor(sprite, scale));
}

bool SpriteCache::touch(const Sprite& sprite, float scale) {
    if (sprite.missing || reported_.contains(sprite.file)) return true;  // drawn as the placeholder
    auto it = textures_.find(keyFor(sprite, scale));
    if (it == textures_.end()) return false;
    it->second.lastUsed = frame_;
    return true;
}

const SpriteCache::Texture& SpriteCache::get(const Sprite& sprite, float scale) {
    if (sprite.missing || reported_.contains(sprite.file)) return placeholder();
    Key key = keyFor(sprite, scale);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    return store(key, sprite, rasterFor(sprite, key));
}

void SpriteCache::prepare(const std::vector<Request>& requests) {
    struct Job {
        Key key;
        const Sprite* sprite;
        Raster raster;
    };
    // A new screen's pictures take the place of the last one's, not a place beside them.
    trimSpare(newScreenSpareBytes);
    std::vector<Job> jobs;
    for (const Request& r : requests) {
        // Only SVG rasters are slow enough to share out; PNGs decode on first use.
        if (!isSvg(r.sprite->file) || !missing(*r.sprite, r.scale)) continue;
        Key key = keyFor(*r.sprite, r.scale);
        if (std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            jobs.push_back({key, r.sprite, {}});
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) jobs[i].raster = rasterFor(*jobs[i].sprite, jobs[i].key);
    };
    size_t threads = std::min<size_t>(jobs.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (Job& j : jobs) store(j.key, *j.sprite, std::move(j.raster));
    stats_.together += long(jobs.size());
}

SpriteCache::Raster SpriteCache::rasterFor(const Sprite& sprite, const Key& key) const {
    if (!isSvg(sprite.file)) return Raster::png(sprite.file);
    // Both sides shrink together when one would pass the texture limit, keeping the aspect.
    float s = std::min({stepScale(key.step), float(maxWidth_) / float(std::max(sprite.pixelWidth, 1)),
                        float(maxHeight_) / float(std::max(sprite.pixelHeight, 1))});
    auto side = [s, this](int native) {
        return clampToInt(std::ceil(float(native) * s - 0.01f), 1, std::max(maxWidth_, maxHeight_));
    };
    return Raster::svg(sprite.file, side(sprite.pixelWidth), side(sprite.pixelHeight));
}

namespace {

// Whether every pixel of a 32-bit picture is fully opaque (a page, a background).
bool isOpaque(SDL_Surface* s) {
    const Uint32 mask = s->format->Amask;
    if (s->format->BytesPerPixel != 4) return false;
    if (mask == 0) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

const SpriteCache::Texture& SpriteCache::store(const Key& key, const Sprite& sprite, Raster raster) {
    ++stats_.rasterised;
    if (raster.kept) ++stats_.fromDisk;
    SDL_Texture* texture = raster.surface ? SDL_CreateTextureFromSurface(renderer_, raster.surface) : nullptr;
    if (!texture) {
        std::string why = raster.surface ? SDL_GetError() : raster.error;
        if (raster.surface) SDL_FreeSurface(raster.surface);
        if (reported_.insert(sprite.file).second)
            log::error("sprite " + sprite.path + ": cannot draw " + sprite.file + " (" + why +
                       "); drawing a placeholder");
        return placeholder();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Texture t{texture, raster.surface->w, raster.surface->h, false, frame_, isOpaque(raster.surface)};
    SDL_FreeSurface(raster.surface);
    stats_.bytes += bytesOf(t);
    stats_.textures++;
    return textures_[key] = t;
}

const SpriteCache::Texture& SpriteCache::placeholder() {
    if (!placeholder_.texture) {
        // Magenta and dark grey squares: impossible to mistake for art.
        constexpr int n = 8;
        Uint32 pixels[n * n];
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) pixels[y * n + x] = ((x / 2 + y / 2) % 2) ? 0xFFFF00FFu : 0xFF303030u;
        placeholder_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
        if (placeholder_.texture) {
            SDL_UpdateTexture(placeholder_.texture, nullptr, pixels, n * 4);
            SDL_SetTextureBlendMode(placeholder_.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
        }
        placeholder_.width = placeholder_.height = n;
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

void SpriteCache::endFrame() {
    // Rasters not drawn for a while belong to a scene that is gone; they are looked for once a
    // second or so.
    if (frame_ % kSweepFrames == 0)
        for (auto it = textures_.begin(); it != textures_.end();)
            it = frame_ - it->second.lastUsed >= maxIdleFrames ? drop(it) : std::next(it);
    trimSpare(spareBytes);
    ++frame_;
}

void SpriteCache::trimSpare(size_t keep) {
    // Runs every frame: most frames only sum, and sort nothing.
    size_t spare = 0;
    for (auto& [key, t] : textures_)
        if (t.lastUsed < frame_) spare += bytesOf(t);
    if (spare <= keep) return;
    std::vector<std::pair<uint64_t, Key>> byAge;
    for (auto& [key, t] : textures_)
        if (t.lastUsed < frame_) byAge.push_back({t.lastUsed, key});
    std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [age, key] : byAge) {
        if (spare <= keep) break;
        auto it = textures_.find(key);
        spare -= bytesOf(it->second);
        drop(it);
    }
}

SpriteCache::TextureMap::iterator SpriteCache::drop(TextureMap::iterator it) {
    stats_.bytes -= bytesOf(it->second);
    stats_.textures--;
    if (onDrop) onDrop(it->second.texture);
    SDL_DestroyTexture(it->second.texture);
    return textures_.erase(it);
}

void SpriteCache::clear() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    placeholder_ = {};
    stats_.bytes = 0;
    stats_.textures = 0;
}

}  // namespace engine::sdl
