#pragma once
// The one way game data is read: scenes, templates, sprites, sounds, scripts, settings files.
// Reads go through the installed `Source`: the standard library's files by default (headless runs,
// tests, tools); the SDL front end installs one reading through SDL, since a phone's app package
// is only readable that way. Writes (settings, screenshots, logs, the disk cache) are not data
// reads and use the files they write directly.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace engine::files {

enum class Kind { Missing, File, Folder, Other };  // Other: a device, a socket...

// An open file, read from its start.
class Reader {
public:
    virtual ~Reader() = default;
    // Up to `size` bytes into `into`: how many were read, 0 at the end; nothing on a read error.
    virtual std::optional<std::size_t> read(char* into, std::size_t size) = 0;
    // The file's length when the source can tell.
    virtual std::optional<std::uint64_t> size() = 0;
};

class Source {
public:
    virtual ~Source() = default;
    virtual Kind kind(const std::string& path) const = 0;
    // Null when the file cannot be opened for reading.
    virtual std::unique_ptr<Reader> open(const std::string& path) const = 0;
};

// The standard library's files.
const Source& standardSource();
// Replaces the source every read below goes through (null: the standard library's again); done
// at start, before any read. Sources are used from several threads at once.
void install(std::shared_ptr<const Source> source);

Kind kind(const std::string& path);
inline bool exists(const std::string& path) { return kind(path) != Kind::Missing; }
std::optional<std::uint64_t> size(const std::string& path);

struct Contents {
    enum class Status { Ok, CannotOpen, CannotRead, TooLarge };
    Status status = Status::Ok;
    std::string bytes;  // what was read (on TooLarge: the first maxBytes + 1)
    explicit operator bool() const { return status == Status::Ok; }
};
// The whole file, or why not; a file of more than `maxBytes` is TooLarge, read no further.
Contents readAll(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// The whole file, for readers that report failures by exception: throws std::runtime_error
// "PATH: cannot open file" or "PATH: cannot read file".
std::string readOrThrow(const std::string& path);
// The first `count` bytes (fewer when the file is shorter); nothing when it cannot be opened or read.
std::optional<std::string> readHead(const std::string& path, std::size_t count);
// As readAll, from a source given explicitly (for readers that must not meet the installed one).
Contents readAll(const Source& from, const std::string& path,
                 std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace engine::files
