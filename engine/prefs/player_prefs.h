#pragma once
// The process-wide settings store that game code uses, in the shape of a typical engine's player
// prefs. Until the app installs its file store, values live in memory only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace engine {

struct PlayerPrefs {
    // An in-memory store until use() is called.
    static PrefsStore& store();
    // The app installs the file store; tests a fresh one; null goes back to a store in memory.
    static void use(std::unique_ptr<PrefsStore> s);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static std::vector<std::string> Keys();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
