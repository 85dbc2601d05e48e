#include "engine/prefs/prefs_store.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool exists(const std::string& path) {
    std::error_code ec;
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
    for (int n = 2; exists(name) || exists(name + "-wal"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file aside together with its journals, which may hold its latest changes.
bool setAside(const std::string& path, const std::string& aside, std::error_code& ec) {
    fs::rename(path, aside, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    return true;
}

}  // namespace

PrefsStore::PrefsStore(std::string path, std::unique_ptr<prefs::File> file, prefs::Values values)
    : path_(std::move(path)), file_(std::move(file)), values_(std::move(values)) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path) {
    if (path.empty()) return inMemory();
    std::error_code ec;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty())
        fs::create_directories(folder, ec);  // a failure shows as the open failing below

    prefs::Values values;
    prefs::Failure failure;
    std::unique_ptr<prefs::File> file = prefs::File::open(path, values, failure);
    if (!file && failure.damaged) {
        const std::string aside = asideName(path);
        if (!setAside(path, aside, ec)) {
            log::error("Prefs: " + inQuotes(path) + " is damaged (" + failure.what +
                       ") and could not be moved aside (" + ec.message() +
                       "); settings are kept in memory for this run");
            return inMemory();
        }
        log::warning("Prefs: " + inQuotes(path) + " is damaged (" + failure.what +
                     "); moved it to " + inQuotes(aside) + " and started with defaults");
        file = prefs::File::open(path, values, failure);
    }
    if (!file) {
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
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : std::move(defaultValue);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return get(key, defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return get(key, defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return get(key, std::string(defaultValue));
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PrefsStore::SetInt(std::string_view key, int value) { set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void PrefsStore::set(std::string_view key, prefs::Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        if (it->second == value && !unsaved_) return;  // the file holds it already
        it->second = std::move(value);
    }
    save([&] { return file_->put(it->first, it->second); });
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save([&] { return file_->erase(key); });
}

void PrefsStore::DeleteAll() {
    values_.clear();
    save([&] { return file_->replaceAll(values_); });
}

template <class Write>
void PrefsStore::save(Write write) {
    if (!file_) return;
    // After a failed write the file may lack any change since, so the next write rewrites it all.
    const prefs::Failure failure = unsaved_ ? file_->replaceAll(values_) : write();
    if (failure && !unsaved_)
        log::error("Prefs: could not save to " + inQuotes(path_) + " (" + failure.what +
                   "); changes are kept in memory for this run");
    unsaved_ = static_cast<bool>(failure);
}

const std::string& PrefsStore::path() const { return path_; }

std::string defaultPrefsPath() {
    // Relative values are invalid in the XDG base directory scheme and are ignored.
    const auto absolute = [](const char* name) -> fs::path {
        const char* value = std::getenv(name);
        return value && value[0] == '/' ? fs::path(value) : fs::path();
    };
    fs::path data = absolute("XDG_DATA_HOME");
    if (data.empty()) {
        const fs::path home = absolute("HOME");
        data = home.empty() ? fs::path(".") : home / ".local" / "share";
    }
    return (data / "cookling" / "prefs.sqlite").string();
}

}  // namespace engine
