#pragma once
// A folder of things that are slow to make and can always be made again (rendered clips, sprite
// rasters), kept between runs. An entry is found by its kind ("clip", "raster") and a key the
// caller builds from everything the bytes depend on: the recipe's content hash, the maker's
// version, the size... Each entry file holds a header (magic, the full key, the length, a
// checksum) before the bytes, and is written to a temporary file in the same folder and then
// renamed, so a reader sees a whole entry or none. A damaged or mismatching entry is a miss: it is
// removed and logged once. A folder that cannot be made or written turns the cache off with one
// log line; the game runs on without it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// FNV-1a, 64 bits: a content hash for building keys. Chain it over several parts by passing the
// previous result as `seed`.
constexpr std::uint64_t kContentHashSeed = 0xcbf29ce484222325ull;
std::uint64_t contentHash(std::string_view bytes, std::uint64_t seed = kContentHashSeed);
// 16 lower-case hex digits.
std::string hexHash(std::uint64_t hash);

class DiskCache {
public:
    // A cache in `folder`, made when missing; an empty folder is a cache that keeps nothing.
    explicit DiskCache(std::string folder);
    // Whether entries are kept (false when off or once the folder failed).
    bool enabled() const { return enabled_.load(); }
    const std::string& folder() const { return folder_; }

    // The bytes stored under kind and key; nothing on a miss. `kind` is a short plain name
    // (letters, digits, '-', '_'); the key may be any text.
    std::optional<std::string> get(std::string_view kind, std::string_view key) const;
    // Stores the bytes under kind and key, replacing what was there. Safe from several threads
    // and processes at once: the last whole entry wins.
    void put(std::string_view kind, std::string_view key, std::string_view bytes);

    // Keeps the folder within `maxBytes`: removes the oldest-written entries first (those a
    // maker's version change left behind go early) and temporary files a crashed writer left
    // (older than ten minutes, so a writer still at work keeps its file). Nothing else in the
    // folder is touched: it may be one the player named. Returns the bytes freed.
    static constexpr std::uint64_t kDefaultBudget = std::uint64_t(128) << 20;
    std::uint64_t trim(std::uint64_t maxBytes = kDefaultBudget);

    // The cache the game's loaders use: off until the app installs one (tests never meet a
    // machine's cache unless they install one themselves).
    static std::shared_ptr<DiskCache> shared();         // never null
    static void use(std::shared_ptr<DiskCache> cache);  // null: off again

    // Where the cache lives on this desktop: $XDG_CACHE_HOME/cookling, else ~/.cache/cookling;
    // empty when neither is known.
    static std::string defaultFolder();

private:
    std::string entryFile(std::string_view kind, std::string_view key) const;
    void turnOff(const std::string& why);

    std::string folder_;
    std::atomic<bool> enabled_{false};
};

}  // namespace engine
