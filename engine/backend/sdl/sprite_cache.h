#pragma once
// Sprite textures. SVG art is rasterised at the size it is drawn, rounded up to a size step
// (quarter octaves, so a pop-up tween makes a handful of rasters, not one a frame), and kept per
// file and step: a later scene that draws the same file at the same size re-uses the texture.
// SVG rasters also go to the disk cache (DiskCache::shared(), kind "raster"), keyed by the file's
// content, the size and the rasteriser, so a later run reads them back instead of rasterising.
// PNG files have one texture at their own size. A file that cannot be drawn logs one line and
// draws a checkered placeholder instead; a sprite the assets already reported missing draws it
// without a second line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/assets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SpriteCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool placeholder = false;
        uint64_t lastUsed = 0;  // frame number
        bool opaque = false;    // every pixel fully opaque: copied without blending when not faded
    };
    struct Stats {
        long rasterised = 0;  // files decoded or rasterised so far
        long fromDisk = 0;    // of those, rasters read back from the disk cache
        long together = 0;    // of those, SVG rasters made together by prepare()
        size_t bytes = 0;     // texture memory held
        size_t textures = 0;
    };

    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The size step for drawing at `scale` times the sprite's own size: scale 2^(step/4) is the
    // smallest step at least as large (within 3%, so native size stays exact).
    static int stepFor(float scale);
    static float stepScale(int step);

    // The texture for `sprite` drawn at `scale` times its own size; rasterises on a miss.
    const Texture& get(const Sprite& sprite, float scale);
    // True when get() would rasterise.
    bool missing(const Sprite& sprite, float scale) const;
    // Marks the raster as drawn in this frame (it is on show), as get() would; false, marking
    // nothing, when get() would rasterise.
    bool touch(const Sprite& sprite, float scale);
    // Rasterises the listed sprites not cached yet on worker threads (textures are made here, on
    // the calling thread): the first frame of a scene does its rasters at once. Pictures not drawn
    // in this frame so far are first let go down to newScreenSpareBytes: a new screen's pictures
    // take the place of the last one's, not a place beside them.
    struct Request {
        const Sprite* sprite;
        float scale;
    };
    void prepare(const std::vector<Request>& requests);

    // Ends a frame: drops the textures not drawn for maxIdleFrames (their scene is gone), and while
    // those not drawn in this frame hold more than spareBytes, the least recently drawn of them.
    void endFrame();
    // Drops every texture (the renderer lost them, or the caller wants a cold cache).
    void clear();
    const Stats& stats() const { return stats_; }
    // Pictures not on show kept between frames: the pages of a recipe book turned back and forth,
    // the screen just left, pop-ups and tween sizes; more would be rasterised again when they
    // show. When a new screen rasterises, about one full-screen picture at 1280 x 720 of them.
    size_t spareBytes = size_t(16) << 20;
    size_t newScreenSpareBytes = size_t(4) << 20;
    uint64_t maxIdleFrames = 600;  // about 10 s
    // Told of each texture endFrame() or prepare() lets go, before it goes: what was made from it
    // must go too.
    std::function<void(SDL_Texture*)> onDrop;

private:
    struct Key {
        std::string file;
        int step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.file) ^ (size_t(k.step) * 0x9e3779b97f4a7c15ull);
        }
    };
    struct Raster;
    Key keyFor(const Sprite& sprite, float scale) const;
    Raster rasterFor(const Sprite& sprite, const Key& key) const;  // thread-safe
    const Texture& store(const Key& key, const Sprite& sprite, Raster raster);
    const Texture& placeholder();
    using TextureMap = std::unordered_map<Key, Texture, KeyHash>;
    TextureMap::iterator drop(TextureMap::iterator it);
    // Drops the least recently drawn of the pictures not drawn in this frame while they hold more
    // than `keep` bytes.
    void trimSpare(size_t keep);
    static size_t bytesOf(const Texture& t) { return size_t(t.width) * size_t(t.height) * 4; }
    static constexpr uint64_t kSweepFrames = 64;

    SDL_Renderer* renderer_;
    TextureMap textures_;
    std::unordered_set<std::string> reported_;  // files whose failure is already in the log
    Texture placeholder_;
    uint64_t frame_ = 1;
    int maxWidth_ = 4096, maxHeight_ = 4096;
    Stats stats_;
};

}  // namespace engine::sdl
