#pragma once
// The desktop's per-user base folders (the XDG base directory scheme), for the app's files that
// are not game data: settings, the disk cache.
#include <string>

namespace engine {

// The folder in the environment variable `variable` ("XDG_CACHE_HOME"), else $HOME/`underHome`
// (".cache"); empty when neither is known. Relative values are invalid in the scheme and are
// ignored.
std::string userBaseFolder(const char* variable, const char* underHome);

}  // namespace engine
