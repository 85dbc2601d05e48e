#include "engine/core/assets.h"

#include <fstream>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/media/clip.h"
#include "engine/media/image_info.h"

namespace engine {

Assets::Assets(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::string Assets::fullPath(const std::string& relative) const {
    if (!relative.empty() && relative.front() == '/') return relative;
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
        s->missing = true;
    }
    sprites_.emplace(path, s);
    return s;
}

std::shared_ptr<const AudioClip> Assets::clip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto c = std::make_shared<AudioClip>();
    c->name = path;
    try {
        media::Pcm pcm = media::loadClip(fullPath(path));
        c->rate = pcm.rate;
        c->channels = pcm.channels;
        c->samples = std::move(pcm.samples);
    } catch (const std::exception& e) {
        log::error("audio clip " + path + ": " + e.what() + "; playing silence");
        c->missing = true;
    }
    clips_.emplace(path, c);
    return c;
}

void Assets::addClip(const std::string& name, std::shared_ptr<const AudioClip> clip) { clips_[name] = std::move(clip); }

std::shared_ptr<const Template> Assets::loadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    std::shared_ptr<Template> t;
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return nullptr;
    std::string file = fullPath("templates/" + path + ".json");
    std::ifstream in(file);
    if (in) {
        try {
            t = std::make_shared<Template>();
            t->path = path;
            t->file = file;
            t->object = nlohmann::json::parse(in);
            if (!t->object.is_object()) throw SceneFileError(file, "$", "an object description");
        } catch (const SceneFileError& e) {
            log::error(e.what());
            t.reset();
        } catch (const nlohmann::json::exception& e) {
            log::error(file + ": $: expected valid JSON (" + e.what() + ")");
            t.reset();
        }
    }
    templates_.emplace(path, t);
    return t;
}

}  // namespace engine
