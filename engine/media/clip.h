#pragma once
// Loading a sound clip from any of the formats the game ships.
#include <string>
#include <string_view>

#include "engine/media/pcm.h"
#include "engine/media/pcm_steps.h"

namespace engine::media {

// Chooses by extension (any case): .wav is read, .sfx (effect.h) and .score (score.h) are
// rendered. Throws std::runtime_error naming the file when it cannot be read or rendered, or has
// another extension.
Pcm loadClip(const std::string& path);

// The renderers' version, part of the key a rendered clip is kept under between runs (the disk
// cache): bump it whenever a recipe would render to other samples (effect.cpp, score.cpp, the
// loudness measures and detail/ that set their levels).
inline constexpr int kRenderVersion = 2;

// Whether the clip is rendered from a recipe (.sfx, .score), rather than read (.wav).
bool isRecipe(const std::string& path);
// Renders a recipe's text, as loadClip does the file at `path`.
Pcm renderRecipe(std::string_view text, const std::string& path);
// The same render a piece at a time (see pcm_steps.h).
PcmSteps renderRecipeInSteps(std::string text, std::string path);
// A recipe's format and length from its text, as clipInfo gives them for the file at `path`.
ClipInfo recipeInfo(std::string_view text, const std::string& path);

// The format and length loadClip gives, without decoding or rendering: a WAV's header, an
// effect's recipe, a score's tempo, meter and bars. Throws as loadClip does for a bad file.
ClipInfo clipInfo(const std::string& path);

}  // namespace engine::media
