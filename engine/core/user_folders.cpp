/*
 * Picks a per-user folder from the environment: the named variable wins, then HOME joined with the
 * given subfolder; an unset, empty or relative value counts as missing.
 */
#include "engine/core/user_folders.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string userBaseFolder(const char* variable, const char* underHome) {
    const auto absolute = [](const char* name) -> const char* {
        const char* value = std::getenv(name);
        return value && value[0] == '/' ? value : nullptr;
    };
    if (const char* folder = absolute(variable)) return folder;
    if (const char* home = absolute("HOME")) return (std::filesystem::path(home) / underHome).string();
    return {};
}

}  // namespace engine
