#pragma once
// A parsed template file, apart from assets.h so that only the code that reads or builds
// templates includes the JSON library.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// One object description, instantiated with World::instantiate.
struct Template {
    std::string path;  // "Singleton/AudioManager"
    std::string file;
    nlohmann::json object;
};

}  // namespace engine
