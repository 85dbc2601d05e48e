#include "engine/prefs/prefs_file.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
    " WITHOUT ROWID";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClear = "DELETE FROM prefs";
constexpr const char* kLoad = "SELECT key, type, value FROM prefs";
// Every object in the file, and the columns of a table named prefs.
constexpr const char* kObjects = "SELECT type || ' ' || name FROM sqlite_schema ORDER BY 1";
constexpr const char* kColumns = "SELECT name FROM pragma_table_info('prefs') ORDER BY cid";
// The stamp of a store in its header: "CKLP", and the version of the table's layout.
constexpr int kApplicationId = 0x434b4c50;
constexpr int kSchemaVersion = 1;

// The type column's names, in the order of Value's alternatives.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Another process holding the file (a second game instance) gets this long before an attempt to
// write gives up.
constexpr int kBusyTimeoutMs = 500;

bool isBusy(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// SQLite here reads names that start with "file:" as URIs; "./" keeps them plain names.
std::string plainName(const std::string& path) { return path.starts_with("file:") ? "./" + path : path; }

// `path` as the path of a "file:" URI: everything but unreserved characters and '/' escaped.
std::string uriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string_view columnText(sqlite3_stmt* row, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, sqlite3_column_bytes(row, column)) : std::string_view();
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view must stay an empty string.
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *i);
    if (auto* f = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *f);
    return bindText(statement, index, std::get<std::string>(value));
}

// The value of a row, or nothing for a row this store would never have written (edited by hand).
std::optional<Value> readValue(sqlite3_stmt* row) {
    const std::string_view type = columnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (storage != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) return std::nullopt;
        return Value(static_cast<int>(v));
    }
    if (type == "float") {
        // SQLite stores a NaN as NULL.
        if (storage == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
        const double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return Value(static_cast<float>(v));
    }
    if (type == "string") return Value(std::string(columnText(row, 2)));
    return std::nullopt;
}

// SQLite's integrity report spans lines; the log wants one.
std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

// A copy of a store and its write-ahead log in a folder of its own under the system's temporary
// folder (only this user may enter it), removed with its object.
class PrivateCopy {
public:
    explicit PrivateCopy(const std::string& path) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "cookling-prefs-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) return;
        folder_ = pattern;
        const std::string copy = (folder_ / "prefs.sqlite").string();
        for (const char* suffix : {"", "-wal"}) {
            fs::copy_file(path + suffix, copy + suffix, ec);
            if (!ec) fs::permissions(copy + suffix, fs::perms::owner_read | fs::perms::owner_write, ec);
            if (ec) return;
        }
        store_ = copy;
    }
    ~PrivateCopy() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    // The copy of the store; empty when it could not be made.
    const std::string& store() const { return store_; }

private:
    fs::path folder_;
    std::string store_;
};

bool isDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

}  // namespace

File::File(sqlite3* db) : db_(db) {}

File::~File() {
    for (sqlite3_stmt* statement : {put_, erase_, clear_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

std::unique_ptr<File> File::open(const std::string& path, Values& values, Failure& failure) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(plainName(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<File> file(new File(db));  // closes the handle on every way out
    failure = rc != SQLITE_OK ? file->failure(rc) : file->start(values);
    if (failure) return nullptr;
    return file;
}

Failure File::readOnce(const std::string& name, int flags, Values& values) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    File file(db);
    if (rc != SQLITE_OK) return file.failure(rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (Failure f = file.check()) return f;
    return file.load(values);
}

Failure File::read(const std::string& path, Values& values, ReadFrom& from) {
    from = ReadFrom::InPlace;
    Failure f = readOnce(plainName(path), SQLITE_OPEN_READONLY, values);
    if (!f || f.damaged) return f;
    // A WAL file needs its shared-memory index, which a read-only folder or a full disk may not
    // let SQLite create. Where the log holds changes, a copy of both in a private folder can make
    // one; failing that, the file is read as it stands ("immutable"), its log aside.
    std::error_code ec;
    const bool logged = fs::file_size(path + "-wal", ec) > 0 && !ec;
    if (logged) {
        if (const PrivateCopy copy(path); !copy.store().empty()) {
            from = ReadFrom::Copy;
            f = readOnce(plainName(copy.store()), SQLITE_OPEN_READWRITE, values);
            if (!f || f.damaged) return f;
        }
    }
    from = logged ? ReadFrom::WithoutLog : ReadFrom::InPlace;
    return readOnce("file:" + uriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values);
}

Failure File::start(Values& values) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing would otherwise copy a leftover journal into a file about to be set aside as damaged.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db_, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};
    if (Failure f = check()) return f;

    // Another program's database is left as it is: checked before anything below writes to it.
    bool stamp = false;
    if (Failure f = checkOurs(stamp)) return f;
    // The table and the stamp in one transaction: a kill in between must not leave a file that
    // reads as another program's (both stamp values live in the file's header page).
    const std::string schema = std::string("BEGIN; ") + kSchema + "; " +
                               (stamp ? "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; "
                                      : std::string()) +
                               "COMMIT";
    if (const int rc = sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure(rc);
    }
    for (auto [statement, sql] : {std::pair{&put_, kPut}, {&erase_, kErase}, {&clear_, kClear}})
        if (Failure f = prepare(sql, statement)) return f;
    // WAL with full sync: each commit is on disk when the call returns, even after a power cut.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
        if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failure(rc);
    if (Failure f = load(values)) return f;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

Failure File::check() {
    // A damaged file often opens fine and may even answer a first query; check it whole before
    // changing anything in it.
    sqlite3_stmt* check = nullptr;
    Failure f = prepare("PRAGMA quick_check(1)", &check);
    if (!f) {
        const int rc = sqlite3_step(check);
        if (rc != SQLITE_ROW) f = failure(rc);
        else if (columnText(check, 0) != "ok") f = {SQLITE_CORRUPT, oneLine(columnText(check, 0)), true};
    }
    sqlite3_finalize(check);
    return f;
}

int File::pragma(const char* name) {
    sqlite3_stmt* read = nullptr;
    int value = -1;
    if (!prepare((std::string("PRAGMA ") + name).c_str(), &read) && sqlite3_step(read) == SQLITE_ROW)
        value = sqlite3_column_int(read, 0);
    sqlite3_finalize(read);
    return value;
}

Failure File::checkOurs(bool& stamp) {
    const auto column = [&](const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* rows = nullptr;
        if (!prepare(sql, &rows))
            while (sqlite3_step(rows) == SQLITE_ROW) out.emplace_back(columnText(rows, 0));
        sqlite3_finalize(rows);
        return out;
    };
    const int id = pragma("application_id"), version = pragma("user_version");
    const std::vector<std::string> objects = column(kObjects);
    const bool unstamped = id == 0 && version == 0;
    const bool empty = objects.empty() && unstamped;
    // A store of an earlier version has our table but no stamp yet.
    const bool ourTable = objects == std::vector<std::string>{"table prefs"} &&
                          column(kColumns) == std::vector<std::string>{"key", "type", "value"};
    // A stamp cut in half (written in two steps before) is ours too.
    const bool ours = ourTable && (id == 0 || id == kApplicationId) && (version == 0 || version == kSchemaVersion);
    if (!empty && !ours) return {SQLITE_ERROR, "it is not a settings file of this game", false, true};
    stamp = id != kApplicationId || version != kSchemaVersion;
    return {};
}

Failure File::load(Values& values) {
    sqlite3_stmt* load = nullptr;
    if (Failure f = prepare(kLoad, &load)) return f;
    Values loaded;
    int rc;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW)
        if (std::optional<Value> value = readValue(load))
            loaded.insert_or_assign(std::string(columnText(load, 0)), std::move(*value));
    const Failure f = rc == SQLITE_DONE ? Failure{} : failure(rc);
    sqlite3_finalize(load);
    if (!f) values = std::move(loaded);
    return f;
}

Failure File::failure(int code) const {
    return {code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code), isDamage(code)};
}

Failure File::prepare(const char* sql, sqlite3_stmt** statement) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc == SQLITE_OK) return {};
    Failure f = failure(rc);
    // Our own statements only fail to compile on a table that some other program made.
    f.damaged = f.damaged || (rc & 0xff) == SQLITE_ERROR;
    return f;
}

Failure File::step(sqlite3_stmt* statement, int bindResult) {
    const int rc = bindResult != SQLITE_OK ? bindResult : sqlite3_step(statement);
    const Failure f = rc == SQLITE_DONE ? Failure{} : failure(rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return f;
}

Failure File::checkNotMoved() const {
    // Writes to a deleted or renamed file would "succeed" and be lost.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return {SQLITE_READONLY_DBMOVED, "the file was deleted or moved"};
    return {};
}

Failure File::putRow(std::string_view key, const Value& value) {
    int rc = bindText(put_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(put_, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = bindValue(put_, 3, value);
    return step(put_, rc);
}

Failure File::apply(const Changes& changes, int attempts) {
    if (Failure f = checkNotMoved()) return f;
    Failure f;
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (!(f = applyOnce(changes)) || !isBusy(f.code)) break;
    return f;
}

Failure File::applyOnce(const Changes& changes) {
    // IMMEDIATE takes the write lock first, waiting for another process's write to end; a plain
    // statement would fail at once whenever that process wrote since our last read.
    if (const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return failure(rc);
    Failure f = changes.clear ? step(clear_, SQLITE_OK) : Failure{};
    for (auto it = changes.keys.begin(); !f && it != changes.keys.end(); ++it)
        f = it->second ? putRow(it->first, *it->second) : step(erase_, bindText(erase_, 1, it->first));
    if (!f)
        if (const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) f = failure(rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return f;
}

}  // namespace engine::prefs
