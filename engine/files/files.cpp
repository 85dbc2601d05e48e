/*
 * Reads files through a replaceable source, with the standard library's files as the fallback. The
 * path-based functions fetch the shared source under a mutex, then open and read outside the lock,
 * so slow reads do not block one another there. Readers deliver chunks, and the functions here
 * loop until the end, a limit or an error.
 */
#include "engine/files/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace engine::files {
namespace {

class StreamReader final : public Reader {
public:
    explicit StreamReader(std::ifstream in) : in_(std::move(in)) {}
    std::optional<std::size_t> read(char* into, std::size_t size) override {
        in_.read(into, std::streamsize(size));
        // A read that reaches the end sets the stream's fail and eof bits but not bad, so a short
        // last chunk is still a success and the call after it reports 0.
        if (in_.bad()) return std::nullopt;
        return std::size_t(in_.gcount());
    }
    std::optional<std::uint64_t> size() override {
        const auto at = in_.tellg();
        in_.seekg(0, std::ios::end);
        const auto end = in_.tellg();
        // Seeking does nothing on a stream in a failed state, so the flags are cleared before
        // going back to the old position.
        in_.clear();
        in_.seekg(at);
        if (end < 0) return std::nullopt;
        return std::uint64_t(end);
    }

private:
    std::ifstream in_;
};

class StandardSource final : public Source {
public:
    Kind kind(const std::string& path) const override {
        namespace fs = std::filesystem;
        std::error_code ec;
        // The error_code overload reports failure through the status instead of throwing. Links
        // are followed, so a link to a folder counts as Folder.
        const fs::file_status status = fs::status(path, ec);
        if (!fs::exists(status)) return Kind::Missing;
        if (fs::is_directory(status)) return Kind::Folder;
        return fs::is_regular_file(status) ? Kind::File : Kind::Other;
    }
    std::unique_ptr<Reader> open(const std::string& path) const override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        return std::make_unique<StreamReader>(std::move(in));
    }
};

std::mutex installed_mutex;
std::shared_ptr<const Source> installed;

}  // namespace

const Source& standardSource() {
    static const StandardSource standard;
    return standard;
}

// The installed source, kept alive for the read that asked even if another is installed meanwhile.
static std::shared_ptr<const Source> current() {
    std::lock_guard lock(installed_mutex);
    if (installed) return installed;
    // Aliasing an empty shared_ptr gives a pointer that owns nothing, so the static source is not
    // deleted when the last copy goes.
    return std::shared_ptr<const Source>(std::shared_ptr<const Source>(), &standardSource());
}

void install(std::shared_ptr<const Source> s) {
    std::lock_guard lock(installed_mutex);
    installed = std::move(s);
}

Kind kind(const std::string& path) { return current()->kind(path); }

std::optional<std::uint64_t> size(const std::string& path) {
    auto in = current()->open(path);
    return in ? in->size() : std::nullopt;
}

Contents readAll(const Source& from, const std::string& path, std::size_t maxBytes) {
    Contents c;
    auto in = from.open(path);
    if (!in) {
        c.status = Contents::Status::CannotOpen;
        return c;
    }
    // Room for the whole file at once, when its size is known and believable (a folder can claim
    // any size at all).
    constexpr std::uint64_t kMostReserved = 64 << 20;
    // The size is just a hint for reserving; the loop below decides how much is really there.
    if (auto known = in->size(); known && *known <= std::min<std::uint64_t>(maxBytes, kMostReserved))
        c.bytes.reserve(std::size_t(*known));
    char buffer[1 << 16];
    for (;;) {
        const std::optional<std::size_t> got = in->read(buffer, sizeof buffer);
        if (!got) {
            c.status = Contents::Status::CannotRead;
            return c;
        }
        if (*got == 0) return c;
        c.bytes.append(buffer, *got);
        // Tested after appending, so a file of exactly maxBytes passes. With maxBytes 10, a
        // 12-byte file is cut to 11 bytes and marked TooLarge.
        if (c.bytes.size() > maxBytes) {
            c.bytes.resize(maxBytes + 1);
            c.status = Contents::Status::TooLarge;
            return c;
        }
    }
}

Contents readAll(const std::string& path, std::size_t maxBytes) { return readAll(*current(), path, maxBytes); }

std::string readOrThrow(const std::string& path) {
    Contents c = readAll(path);
    if (c.status == Contents::Status::CannotOpen) throw std::runtime_error(path + ": cannot open file");
    // The default limit cannot be exceeded, so the failure left here is CannotRead.
    if (!c) throw std::runtime_error(path + ": cannot read file");
    return std::move(c.bytes);
}

std::optional<std::string> readHead(const std::string& path, std::size_t count) {
    auto in = current()->open(path);
    if (!in) return std::nullopt;
    std::string head(count, '\0');
    std::size_t have = 0;
    // A reader may return less than asked before the end. For count 16, reads of 10 and 6 fill the
    // head; 10 and then 0 leave it 10 bytes long.
    while (have < count) {
        const std::optional<std::size_t> got = in->read(head.data() + have, count - have);
        if (!got) return std::nullopt;
        if (*got == 0) break;
        have += *got;
    }
    head.resize(have);
    return head;
}

}  // namespace engine::files
