/*
 * Loads sprites, audio clips and templates on first request and hands out shared pointers to one
 * copy, looked up by the path as given. Failures are stored too, as a placeholder, a silent clip
 * or a null template, so a bad file is not read and logged again. A clip starts with its header
 * alone: the maker stored with it runs later, possibly on another thread, and for a recipe either
 * copies the samples from the disk cache or renders them.
 */
#include "engine/core/assets.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "engine/core/disk_cache.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/files/files.h"
#include "engine/media/clip.h"
#include "engine/media/image_info.h"

namespace engine {

// Two dots are refused anywhere in the name, so "a..b" fails as well as "../a".
bool isSafeResourceName(std::string_view n) {
    return !n.empty() && n.front() != '/' && n.find("..") == std::string_view::npos &&
           n.find('\\') == std::string_view::npos;
}

std::optional<std::string> readDataFile(const std::string& file, std::string& error) {
    // Data files are a few hundred kilobytes at most; this is far beyond any real one.
    constexpr std::size_t kMaxBytes = 64 << 20;
    // The kind is checked before opening, so a folder or device is not read. A missing file goes
    // on to the read and ends as "cannot be read".
    switch (files::kind(file)) {
    case files::Kind::Folder:
        error = file + ": is a folder, not a data file";
        return std::nullopt;
    case files::Kind::Other:
        error = file + ": is not a regular file";
        return std::nullopt;
    case files::Kind::File:
    case files::Kind::Missing:
        break;
    }
    files::Contents read = files::readAll(file, kMaxBytes);
    if (read.status == files::Contents::Status::TooLarge) {
        error = file + ": is larger than " + std::to_string(kMaxBytes >> 20) + " MiB, too large for a data file";
        return std::nullopt;
    }
    if (!read) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    if (const size_t nul = read.bytes.find('\0'); nul != std::string::npos) {
        error = file + ": has a NUL byte at offset " + std::to_string(nul) + ", so it is no JSON text";
        return std::nullopt;
    }
    return std::move(read.bytes);
}

Assets::Assets(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::string Assets::fullPath(const std::string& relative) const {
    if (dataDir_.empty() || (!relative.empty() && relative.front() == '/')) return relative;
    return dataDir_ + "/" + relative;
}

std::shared_ptr<const Sprite> Assets::sprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->file = fullPath(path);
    if (auto info = media::readImageInfo(s->file)) {
        s->pixelWidth = info->width;
        s->pixelHeight = info->height;
    } else {
        log::error("sprite " + path + ": cannot read " + s->file + "; drawing a placeholder");
        // The size stays at the default 100 by 100 pixels, which is 1 by 1 world units at 100
        // pixels per unit.
        s->missing = true;
    }
    sprites_.emplace(path, s);
    return s;
}

namespace {

std::atomic<uint64_t> clipsRendered{0}, clipsFromCache{0};

// A recipe's samples: from the disk cache when it holds them (keyed by the recipe's text and the
// renderers' version), else rendered (a piece at a time) and kept there. Runs on the clip's own
// thread, so it reads no game file (the text was read with the header): a file layer over SDL
// leaves a little of itself behind in every thread SDL did not start.
media::PcmSteps makeFromRecipe(std::string file, media::ClipInfo info, std::string text) {
    // The key joins the extension with a hash of the text and the renderers' version, so files
    // with the same text and extension share one entry, and entries of an older version are no
    // longer found.
    const std::string key =
        file.substr(file.rfind('.')) + " " +
        hexHash(contentHash(text, contentHash("renderers " + std::to_string(media::kRenderVersion))));
    // One second of stereo at 44100 Hz is 44100 * 2 * 2 = 176400 bytes. A kept entry of another
    // length does not fit the header and is rendered again.
    const std::size_t bytes = info.frames * std::size_t(info.channels) * sizeof(int16_t);
    const std::shared_ptr<DiskCache> cache = DiskCache::shared();
    if (std::optional<std::string> kept = cache->get("clip", key); kept && kept->size() == bytes) {
        ++clipsFromCache;
        media::Pcm pcm{info.rate, info.channels, std::vector<int16_t>(bytes / sizeof(int16_t))};
        std::memcpy(pcm.samples.data(), kept->data(), bytes);
        co_return pcm;
    }
    ++clipsRendered;
    media::PcmSteps render = media::renderRecipeInSteps(text, file);
    while (!render.step()) co_yield media::PcmSteps::pause;
    // A result of the wrong length is not cached but still returned; AudioClip::keep() compares it
    // with the header and turns it into a failure.
    media::Pcm pcm = render.take();
    if (pcm.samples.size() * sizeof(int16_t) == bytes)
        cache->put("clip", key, std::string_view(reinterpret_cast<const char*>(pcm.samples.data()), bytes));
    co_return pcm;
}

}  // namespace

Assets::ClipCounts Assets::clipCounts() { return {clipsRendered.load(), clipsFromCache.load()}; }

std::shared_ptr<const AudioClip> Assets::clip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> c;
    const std::string file = fullPath(path);
    try {
        if (media::isRecipe(file)) {
            std::string text = files::readOrThrow(file);
            const media::ClipInfo info = media::recipeInfo(text, file);
            // The text is moved into the maker but copied out on each call, because the samples
            // can be dropped and made again.
            c = std::make_shared<AudioClip>(path, info, AudioClip::SteppedMaker([file, info, text = std::move(text)] {
                                                return makeFromRecipe(file, info, text);
                                            }));
        } else {
            c = std::make_shared<AudioClip>(path, media::clipInfo(file), [file] { return media::loadClip(file); });
        }
    } catch (const std::exception& e) {
        log::error("audio clip " + path + ": " + e.what() + "; playing silence");
        c = std::make_shared<AudioClip>(path);
    }
    clips_.emplace(path, c);
    return c;
}

void Assets::dropClipSamples() {
    for (const auto& [path, clip] : clips_) clip->drop();
}

// Replaces an earlier entry. clip() looks in the map first, so a registered name wins over a data
// file of the same path.
void Assets::addClip(const std::string& name, std::shared_ptr<const AudioClip> clip) { clips_[name] = std::move(clip); }

std::shared_ptr<const Template> Assets::loadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    std::shared_ptr<Template> t;
    // Returns before anything is stored, so an unsafe name is neither cached nor counted as
    // broken.
    if (!isSafeResourceName(path)) return nullptr;
    std::string file = fullPath("templates/" + path + ".json");
    std::string error;
    const bool exists = files::exists(file);
    if (!exists) {
        // no such template: null, and the placement that asked says so
    } else if (std::optional<std::string> text = readDataFile(file, error); !text) {
        log::error(error);
    } else {
        try {
            t = std::make_shared<Template>();
            t->path = path;
            t->file = file;
            t->object = json::parse(*text);
            // Valid JSON of another type, such as [1, 2], is refused here and counts as broken,
            // like a file that does not parse.
            if (!t->object.is_object()) throw SceneFileError(file, "$", "an object description");
        } catch (const SceneFileError& e) {
            log::error(e.what());
            t.reset();
        } catch (const json::exception& e) {
            log::error(file + ": $: expected valid JSON (" + e.what() + ")");
            t.reset();
        }
    }
    if (exists && !t) broken_.insert(path);
    // A null is stored as well, so a template file added later is not noticed by this object.
    templates_.emplace(path, t);
    return t;
}

}  // namespace engine
