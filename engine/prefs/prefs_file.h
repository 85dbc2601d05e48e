#pragma once
// The SQLite file behind a PrefsStore: one table of (key, type, value) rows in WAL mode with full
// synchronous commits, so a write is on disk when the call returns. Keys and values only ever reach
// SQLite as bound parameters.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::prefs {

// A stored value keeps its type: a key holds exactly one of these.
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Why a SQLite call failed; an empty Failure (code 0) means it did not.
struct Failure {
    int code = 0;
    std::string what;
    bool damaged = false;  // the file is not a readable store: set it aside rather than retry
    explicit operator bool() const { return code != 0; }
};

class File {
public:
    // Opens or creates the store at `path` and reads every value into `values`. On failure returns
    // null, leaves `values` untouched and says why in `failure`.
    static std::unique_ptr<File> open(const std::string& path, Values& values, Failure& failure);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    Failure put(std::string_view key, const Value& value);
    Failure erase(std::string_view key);
    // Makes the file hold exactly `values`, in one transaction.
    Failure replaceAll(const Values& values);

private:
    explicit File(sqlite3* db);
    Failure start(Values& values);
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
