#pragma once
// Sprites, audio clips and templates from the data folder, loaded once and shared. A sprite or
// clip that cannot be read logs one line naming the file and comes back as a visible placeholder
// (or a silent clip); it never stops the game.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/audio_clip.h"
#include "engine/core/math.h"

namespace engine {

struct Sprite {
    std::string path;  // as referenced ("sprites/ui/btn_play.svg")
    std::string file;  // full path on disk
    int pixelWidth = 100;
    int pixelHeight = 100;
    float pixelsPerUnit = 100;
    bool missing = false;  // drawn as a placeholder
    Vec2 worldSize() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

// Names of files that data files give (templates, sprites, clips, scenes): relative, inside the data
// folder, without "..", a leading '/' or '\\'.
bool isSafeResourceName(std::string_view name);

// The text of a JSON data file (a scene, a template, the build list); on failure returns nothing
// and says what the file is instead ("file: is a folder, not a data file"): a folder, a device,
// a file far too large for one, or text with a NUL byte in it (a damaged or foreign file).
std::optional<std::string> readDataFile(const std::string& file, std::string& error);

// A parsed template file (template.h).
struct Template;

class Assets {
public:
    explicit Assets(std::string dataDir);
    const std::string& dataDir() const { return dataDir_; }
    std::string fullPath(const std::string& relative) const;

    std::shared_ptr<const Sprite> sprite(const std::string& path);
    // A clip's length comes from its file's header; its samples are made when a sound device
    // first plays it (audio_clip.h), so a scene that names many clips loads at once and a run
    // without sound renders none. A rendered clip is kept in the disk cache and read back from
    // there by later runs.
    std::shared_ptr<const AudioClip> clip(const std::string& path);
    // Lets go of every clip's samples; those a voice plays stay until it ends.
    void dropClipSamples();
    // Clips made so far in this process: rendered from their recipes, or read back from the disk
    // cache (DiskCache::shared) instead.
    struct ClipCounts {
        uint64_t rendered = 0, fromCache = 0;
    };
    static ClipCounts clipCounts();
    // A generated clip registered under a name, so scene files can refer to it.
    void addClip(const std::string& name, std::shared_ptr<const AudioClip> clip);
    // Template at templates/<path>.json; null when there is none (a broken file logs one line).
    std::shared_ptr<const Template> loadTemplate(const std::string& path);
    // Whether templates/<path>.json exists but could not be read as a template.
    bool templateBroken(const std::string& path) const { return broken_.count(path) > 0; }
    // Every sprite loaded so far (the renderer rasterises them ahead of a scene change).
    const std::map<std::string, std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }

private:
    std::string dataDir_;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, std::shared_ptr<const Template>> templates_;
    std::set<std::string> broken_;  // templates whose file exists and is damaged
};

}  // namespace engine
