#pragma once
// The SQLite file behind a PrefsStore: one table of (key, type, value) rows in WAL mode with full
// synchronous commits, so a write is on disk when the call returns. Keys and values only ever reach
// SQLite as bound parameters. Several processes may share the file: a write touches only the keys
// it names, so one process never drops what another wrote.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs {

// A stored value keeps its type: a key holds exactly one of these.
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// What a write changes: `clear` first empties the table (only an explicit delete-all sets it), then
// each key gets its value, or is deleted where it has none.
struct Changes {
    bool clear = false;
    std::map<std::string, std::optional<Value>, std::less<>> keys;
    bool empty() const { return !clear && keys.empty(); }
};

// Why a SQLite call failed; an empty Failure (code 0) means it did not.
struct Failure {
    int code = 0;
    std::string what;
    bool damaged = false;  // the file is not a readable store: set it aside rather than retry
    bool foreign = false;  // another program's database: leave it alone
    explicit operator bool() const { return code != 0; }
};

class File {
public:
    // Opens or creates the store at `path` and reads every value into `values`. On failure returns
    // null, leaves `values` untouched and says why in `failure`. Only a file of ours is opened: a
    // new or empty one, or one that holds our table and nothing else (stamped with our application
    // id and schema version once opened); another program's database is `foreign`, unchanged.
    static std::unique_ptr<File> open(const std::string& path, Values& values, Failure& failure);
    // Reads every value of the store at `path` without writing anything there (a read-only file or
    // folder, a full disk); the file is closed again. On failure leaves `values` untouched and says
    // why. `from` tells how: in place (all of it); from a private copy of the file and its
    // write-ahead log (whose index SQLite could not make where they lie: the latest changes of a
    // killed run in a read-only folder); or without the changes in its log, no copy being possible.
    enum class ReadFrom { InPlace, Copy, WithoutLog };
    static Failure read(const std::string& path, Values& values, ReadFrom& from);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Writes `changes` in one transaction; each of `attempts` waits up to half a second for another
    // process that holds the file.
    Failure apply(const Changes& changes, int attempts);

private:
    explicit File(sqlite3* db);
    // Opens `name` with `flags` and reads every value.
    static Failure readOnce(const std::string& name, int flags, Values& values);
    Failure start(Values& values);
    Failure check();
    // Whether the file is ours (see open()); `stamp` tells whether it still needs our stamp.
    Failure checkOurs(bool& stamp);
    int pragma(const char* name);
    Failure load(Values& values);
    Failure applyOnce(const Changes& changes);
    Failure failure(int code) const;
    Failure prepare(const char* sql, sqlite3_stmt** statement);
    // Runs a bound statement (unless binding already failed) and makes it ready for the next use.
    Failure step(sqlite3_stmt* statement, int bindResult);
    Failure putRow(std::string_view key, const Value& value);
    Failure checkNotMoved() const;

    sqlite3* db_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine::prefs
