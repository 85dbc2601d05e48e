#pragma once
// Loading a sound clip from any of the formats the game ships.
#include <string>

#include "engine/media/pcm.h"

namespace engine::media {

// Chooses by extension (any case): .wav is read, .sfx (effect.h) and .score (score.h) are
// rendered. Throws std::runtime_error naming the file when it cannot be read or rendered, or has
// another extension.
Pcm loadClip(const std::string& path);

// The format and length loadClip gives, without decoding or rendering: a WAV's header, an
// effect's recipe, a score's tempo, meter and bars. Throws as loadClip does for a bad file.
ClipInfo clipInfo(const std::string& path);

}  // namespace engine::media
