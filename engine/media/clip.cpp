#include "engine/media/clip.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/media/effect.h"
#include "engine/media/score.h"

namespace engine::media {
namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(path + ": cannot read file");
    return text;
}

std::string extension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".wav" && ext != ".sfx" && ext != ".score")
        throw std::runtime_error(path + ": unknown sound format (expected .wav, .sfx or .score)");
    return ext;
}

}  // namespace

Pcm loadClip(const std::string& path) {
    if (extension(path) == ".wav") return loadWav(path);
    return renderRecipe(readText(path), path);
}

bool isRecipe(const std::string& path) {
    const std::string ext = extension(path);
    return ext == ".sfx" || ext == ".score";
}

Pcm renderRecipe(std::string_view text, const std::string& path) {
    const std::string ext = extension(path);
    if (ext == ".sfx") return synthesizeEffect(text, path);
    if (ext == ".score") return renderScore(text, path);
    throw std::runtime_error(path + ": not a sound recipe (expected .sfx or .score)");
}

ClipInfo clipInfo(const std::string& path) {
    const std::string ext = extension(path);
    if (ext == ".wav") return wavInfo(path);
    if (ext == ".sfx") return effectInfo(readText(path), path);
    return scoreInfo(readText(path), path);
}

}  // namespace engine::media
