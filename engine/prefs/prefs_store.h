#pragma once
// The settings store: typed int, float and string values by key, answered from memory and written
// through to a SQLite file at once. A key holds one value of one type: a getter of another type
// answers its default (GetInt on a float key gives the default, as a typical engine's player prefs
// do), and a setter of another type replaces the value and its type. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_file.h"

namespace engine {

class PrefsStore {
public:
    // Opens the store at `path` (no folder is made for it: a missing one fails the open); never throws: a damaged file
    // is set aside and a fresh store is created; a file that can be read but not written (read-only, a full disk) gives
    // its values and the store keeps changes in memory, with one line; if even that fails, the store runs in memory
    // with one error line. ":memory:" is a store in memory, said in one line.
    static std::unique_ptr<PrefsStore> open(const std::string& path);
    static std::unique_ptr<PrefsStore> inMemory();
    ~PrefsStore();  // one last try to save changes a failed write left behind

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Every key held, in order (to forget a family of keys by their names).
    std::vector<std::string> Keys() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    const std::string& path() const;  // "" for in-memory

    // How many writes have reached a settings file in this process. A platform that keeps its
    // files in memory (a browser) copies them to lasting storage when this moves.
    static uint64_t savedWrites();

private:
    PrefsStore(std::string path, std::unique_ptr<prefs::File> file, prefs::Values values);
    template <class T>
    T get(std::string_view key, T defaultValue) const;
    void set(std::string_view key, prefs::Value value);
    // Records a change of `key` (none: deleted) and writes every change the file still lacks.
    void change(std::string_view key, std::optional<prefs::Value> value);
    void save();

    std::string path_;
    std::unique_ptr<prefs::File> file_;  // null: in memory only
    prefs::Values values_;
    // This process's changes that the file lacks because a write failed; the next write retries
    // them, and only them, so keys another process wrote meanwhile stay.
    prefs::Changes unsaved_;
    bool failing_ = false;  // the last write failed (and said so)
};

// The default file: $XDG_DATA_HOME/cookling/prefs.sqlite, else
// $HOME/.local/share/cookling/prefs.sqlite; relative values of either are ignored, and with neither
// it is ./cookling/prefs.sqlite.
std::string defaultPrefsPath();

// The settings file "prefs.sqlite" in `folder`, the folder the platform gives the app for its own
// files (empty: there is none, and defaultPrefsPath() serves). A settings file at the old default
// place that the new one lacks is moved there with its journals, so settings saved before the
// move are kept; when it cannot be moved it is used where it is. The folder of the file returned
// is made when missing: the default place is the only one made (PrefsStore::open makes none).
std::string settingsFileIn(const std::string& folder);

}  // namespace engine
