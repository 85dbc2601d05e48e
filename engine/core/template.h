#pragma once
// A parsed template file, apart from assets.h so that only the code that reads or builds
// templates includes the JSON library.
#include <string>

#include "engine/core/json.h"

namespace engine {

// One object description, instantiated with World::instantiate.
struct Template {
    std::string path;  // "Singleton/AudioManager"
    std::string file;
    json object;  // on the heap: it outlives the scene files that place it
};

}  // namespace engine
