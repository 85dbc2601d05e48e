/*
 * Routes a sound path to the WAV reader, the effect synthesiser or the score renderer by its
 * extension. Each public function checks the extension first, so an unknown format throws before a
 * file is opened. The functions that take text don't read the file: the path only picks the format
 * and is handed on with the text.
 */
#include "engine/media/clip.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/files/files.h"
#include "engine/media/effect.h"
#include "engine/media/score.h"

namespace engine::media {
namespace {

std::string extension(const std::string& path) {
    // The file name's last ".part" ("a.WAV": ".WAV"); a name that starts with its only dot has none.
    const size_t name = path.find_last_of('/') + 1, dot = path.rfind('.');
    // In "v1.2/tick" the dot at 2 lies before the name at 5, so a folder's dot is not taken for an
    // extension.
    std::string ext = dot != std::string::npos && dot > name ? path.substr(dot) : std::string();
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".wav" && ext != ".sfx" && ext != ".score")
        throw std::runtime_error(path + ": unknown sound format (expected .wav, .sfx or .score)");
    return ext;
}

}  // namespace

Pcm loadClip(const std::string& path) {
    if (extension(path) == ".wav") return loadWav(path);
    return renderRecipe(files::readOrThrow(path), path);
}

// Throws for an unknown extension instead of returning false.
bool isRecipe(const std::string& path) {
    const std::string ext = extension(path);
    return ext == ".sfx" || ext == ".score";
}

Pcm renderRecipe(std::string_view text, const std::string& path) {
    const std::string ext = extension(path);
    if (ext == ".sfx") return synthesizeEffect(text, path);
    if (ext == ".score") return renderScore(text, path);
    // Only .wav gets here, as extension() has already thrown for anything else.
    throw std::runtime_error(path + ": not a sound recipe (expected .sfx or .score)");
}

PcmSteps renderRecipeInSteps(std::string text, std::string path) {
    if (extension(path) == ".score") return renderScoreInSteps(std::move(text), std::move(path));
    // An effect is short: one piece.
    return PcmSteps::whole([text = std::move(text), path = std::move(path)] { return renderRecipe(text, path); });
}

ClipInfo clipInfo(const std::string& path) {
    if (extension(path) == ".wav") return wavInfo(path);
    return recipeInfo(files::readOrThrow(path), path);
}

ClipInfo recipeInfo(std::string_view text, const std::string& path) {
    const std::string ext = extension(path);
    if (ext == ".sfx") return effectInfo(text, path);
    if (ext == ".score") return scoreInfo(text, path);
    throw std::runtime_error(path + ": not a sound recipe (expected .sfx or .score)");
}

}  // namespace engine::media
