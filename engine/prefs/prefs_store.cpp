#include "engine/prefs/prefs_store.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/user_folders.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Main thread only, as the store is.
uint64_t savedWriteCount = 0;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool exists(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a symbolic link whose target is gone still counts as a taken
    // name.
    return fs::exists(fs::symlink_status(path, ec));
}

// A free name beside `path`: "<path>.damaged-YYYYmmdd-HHMMSS" (UTC), numbered on a clash.
std::string asideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; exists(name) || exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file aside together with its journals, which may hold its latest changes.
bool setAside(const std::string& path, const std::string& aside, std::error_code& ec) {
    // The main file goes first, so a failure here leaves the file and its journals together at the
    // old place.
    fs::rename(path, aside, ec);
    if (ec) return false;
    // SQLite finds a journal by the database's name plus a suffix, so each keeps its suffix under
    // the new name. One left behind would lie beside the fresh store created at `path`.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    return true;
}

}  // namespace

PrefsStore::PrefsStore(std::string path, std::unique_ptr<prefs::File> file, prefs::Values values)
    : path_(std::move(path)), file_(std::move(file)), values_(std::move(values)) {}

namespace {
// Attempts of a write while another process holds the file: a few, one while writes keep failing
// (so the game does not stall at every change), more for the last try at the end of the run.
constexpr int kAttempts = 3;
constexpr int kAttemptsWhileFailing = 1;
constexpr int kLastAttempts = 8;
// Keys named by the line about changes lost at exit; more are counted.
constexpr std::size_t kKeysNamed = 20;

// What a set of changes is, for a log line: the keys it names, and a delete-all.
std::string describe(const prefs::Changes& changes) {
    std::string out = changes.clear ? "every key deleted" : "";
    std::size_t named = 0;
    for (const auto& [key, value] : changes.keys) {
        if (named == kKeysNamed) {
            out += " and " + std::to_string(changes.keys.size() - named) + " more";
            break;
        }
        out += (out.empty() ? "" : named == 0 ? ", then " : ", ") + inQuotes(key);
        ++named;
    }
    return out;
}
}  // namespace

PrefsStore::~PrefsStore() {
    if (!file_ || unsaved_.empty()) return;
    if (const prefs::Failure failure = file_->apply(unsaved_, kLastAttempts))
        log::error("Prefs: could not save to " + inQuotes(path_) + " at exit (" + failure.what +
                   "); these changes are lost: " + describe(unsaved_));
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path) {
    if (path.empty()) return inMemory();
    if (path == ":memory:") {
        log::info("Prefs: \":memory:\" keeps the settings in memory; nothing is saved");
        return inMemory();
    }
    std::error_code ec;
    // A FIFO would block the open for good, a device or a folder is no store: only a regular
    // file (or none yet) is opened.
    if (const fs::file_status st = fs::status(path, ec); fs::exists(st) && !fs::is_regular_file(st)) {
        log::error("Prefs: cannot open " + inQuotes(path) +
                   " (it is not a regular file); settings are kept in memory for this run");
        return inMemory();
    }
    prefs::Values values;
    prefs::Failure failure;
    std::unique_ptr<prefs::File> file = prefs::File::open(path, values, failure);
    if (!file && failure.foreign) {
        log::error("Prefs: " + inQuotes(path) + " holds another program's database (" + failure.what +
                   "); it is left as it is and settings are kept in memory for this run");
        return inMemory();
    }
    if (!file && failure.damaged) {
        const std::string aside = asideName(path);
        if (!setAside(path, aside, ec)) {
            log::error("Prefs: " + inQuotes(path) + " is damaged (" + failure.what +
                       ") and could not be moved aside (" + ec.message() +
                       "); settings are kept in memory for this run");
            return inMemory();
        }
        log::warning("Prefs: " + inQuotes(path) + " is damaged (" + failure.what + "); moved it to " + inQuotes(aside) +
                     " and started with defaults");
        file = prefs::File::open(path, values, failure);
    }
    if (!file) {
        prefs::File::ReadFrom from;
        if (!failure.damaged && !prefs::File::read(path, values, from)) {
            if (from == prefs::File::ReadFrom::Copy)
                log::info("Prefs: the latest changes to " + inQuotes(path) +
                          " are in its write-ahead log, which cannot be read in place; read them from a private copy");
            if (from == prefs::File::ReadFrom::WithoutLog)
                log::warning("Prefs: " + inQuotes(path) +
                             " was read without the latest changes in its write-ahead log (no copy could be made)");
            log::warning("Prefs: cannot write to " + inQuotes(path) + " (" + failure.what +
                         "); read its settings, changes are kept in memory for this run");
            return std::unique_ptr<PrefsStore>(new PrefsStore("", nullptr, std::move(values)));
        }
        log::error("Prefs: cannot open " + inQuotes(path) + " (" + failure.what +
                   "); settings are kept in memory for this run");
        return inMemory();
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(path, std::move(file), std::move(values)));
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore("", nullptr, {}));
}

template <class T>
T PrefsStore::get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds another type; nothing is converted, so an int 3 read as a float
    // gives the default.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : std::move(defaultValue);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const { return get(key, defaultValue); }

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const { return get(key, defaultValue); }

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return get(key, std::string(defaultValue));
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.contains(key); }

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void PrefsStore::SetInt(std::string_view key, int value) { set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PrefsStore::set(std::string_view key, prefs::Value value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !unsaved_.keys.contains(key))
        return;  // the file holds it already
    if (it != values_.end()) it->second = value;
    else values_.emplace(std::string(key), value);
    change(key, std::move(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key writes nothing. A key whose earlier deletion failed to save is also
    // absent here, but its deletion stays queued in `unsaved_`.
    if (it == values_.end()) return;
    values_.erase(it);
    change(key, std::nullopt);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    if (!file_) return;
    // Keys set after a failed clear join this batch. The file empties the table first and then
    // writes them, so they survive the retry.
    unsaved_ = {true, {}};  // the clear stands for every earlier change
    save();
}

void PrefsStore::change(std::string_view key, std::optional<prefs::Value> value) {
    if (!file_) return;
    const auto it = unsaved_.keys.find(key);
    if (it != unsaved_.keys.end()) it->second = std::move(value);
    else unsaved_.keys.emplace(std::string(key), std::move(value));
    save();
}

void PrefsStore::save() {
    const prefs::Failure failure = file_->apply(unsaved_, failing_ ? kAttemptsWhileFailing : kAttempts);
    if (failure && !failing_)
        log::error("Prefs: could not save to " + inQuotes(path_) + " (" + failure.what +
                   "); changes are kept in memory and saved with the next one that succeeds");
    failing_ = static_cast<bool>(failure);
    if (!failure) {
        unsaved_ = {};
        ++savedWriteCount;
    }
}

uint64_t PrefsStore::savedWrites() { return savedWriteCount; }

const std::string& PrefsStore::path() const { return path_; }

std::string defaultPrefsPath() {
    const std::string data = userBaseFolder("XDG_DATA_HOME", ".local/share");
    return (fs::path(data.empty() ? "." : data) / "cookling" / "prefs.sqlite").string();
}

namespace {
// The default place's folder is made when missing (a failure shows as the open failing).
std::string withItsFolder(const std::string& file) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    return file;
}
}  // namespace

std::string settingsFileIn(const std::string& folder) {
    const std::string old = defaultPrefsPath();
    if (folder.empty()) return withItsFolder(old);
    const std::string file = (fs::path(folder) / "prefs.sqlite").string();
    std::error_code ec;
    if (exists(file) || !exists(old) || fs::weakly_canonical(old, ec) == fs::weakly_canonical(file, ec))
        return withItsFolder(file);

    // Copied, journals first and the file itself last: a copy cut short leaves no settings file at
    // the new place, so the next start copies again. Only a whole copy removes the old files.
    std::vector<std::string> parts;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (exists(old + suffix)) parts.push_back(suffix);
    parts.push_back("");
    fs::create_directories(folder, ec);
    for (const std::string& part : parts) {
        fs::copy_file(old + part, file + part, fs::copy_options::overwrite_existing, ec);
        if (!ec) continue;
        log::warning("settings: cannot move " + old + " to " + file + " (" + ec.message() + "); using it where it is");
        for (const std::string& copied : parts) fs::remove(file + copied, ec);
        return old;
    }
    for (const std::string& part : parts) fs::remove(old + part, ec);
    log::info("settings: moved " + old + " to " + file);
    return file;
}

}  // namespace engine
