#pragma once
// Game data read through SDL_RWops, and the folders where the platform keeps the app's own files.
// On the desktop SDL reads ordinary files; on a phone it also reads the assets packed in the app,
// which nothing else can.
#include <string>

#include "engine/files/files.h"

namespace engine::sdl {

class SdlFileSource final : public files::Source {
public:
    files::Kind kind(const std::string& path) const override;
    std::unique_ptr<files::Reader> open(const std::string& path) const override;
};

// The folder the platform gives this app for its own files (settings), with a trailing slash:
// SDL_GetPrefPath, which on Linux is $XDG_DATA_HOME/cookling/ or ~/.local/share/cookling/.
// In a browser /persistent/, which the page keeps in its storage. Empty when the platform gives none.
std::string appDataFolder();
// Where rendered clips and sprite rasters are kept between runs: on a phone the app folder's
// "cache/", on the desktop DiskCache::defaultFolder(). Empty when there is none (a browser).
std::string cacheFolder();

}  // namespace engine::sdl
