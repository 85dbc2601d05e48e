#include "engine/core/disk_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/user_folders.h"
#include "engine/files/files.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Checked first by parse(). Change it along with the header layout or the checksum, so that older
// files are rejected by their header and removed.
constexpr std::string_view kMagic = "CKLCACH2";
// 28 bytes in all: key length at offset 8, byte count at 12, checksum at 20, then the key itself
// from 28. put() and parse() must agree on this.
constexpr std::size_t kHeaderBytes = kMagic.size() + 4 + 8 + 8;  // magic, key length, byte count, checksum
// Entries are rasters and clips: a few megabytes; anything claiming more is damage.
constexpr std::uint64_t kMaxEntryBytes = std::uint64_t(1) << 30;

// Lowest byte first whatever the machine's own order: 1000 in 4 bytes is e8 03 00 00.
void putLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
}
std::uint64_t getLe(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set all
    // the higher bits. There is no bounds check here; parse() compares the size with kHeaderBytes
    // first.
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// A kind becomes a folder name, so dots and slashes are refused: "../x" cannot lead out of the
// cache folder.
bool plainName(std::string_view s) {
    if (s.empty() || s.size() > 32) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

// What put() writes in a kind's folder: entries "<16 hex digits>.entry" and, while writing,
// temporary files "<16 hex digits>.entry.tmp-<process>-<serial>".
enum class Written { No, Entry, Temporary };
Written writtenByCache(std::string_view name) {
    constexpr std::size_t kDigits = 16;
    const auto hexDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    // Only lower-case digits count, as hexHash() writes them. "00000000000000ff.entry" is an
    // entry; "notes.entry" is left alone by trim().
    if (name.size() < kDigits || !std::all_of(name.begin(), name.begin() + kDigits, hexDigit)) return Written::No;
    const std::string_view rest = name.substr(kDigits);
    if (rest == ".entry") return Written::Entry;
    return rest.starts_with(".entry.tmp-") ? Written::Temporary : Written::No;
}

// Over the key and the bytes, eight bytes a step (entries run to megabytes, read at every start):
// each step is a bijection of the running value, so one damaged word always changes the result.
std::uint64_t checksum(std::string_view key, std::string_view bytes) {
    // The length goes in at the start, the key through its hash.
    std::uint64_t h = contentHash(key) ^ bytes.size();
    std::size_t at = 0;
    // 20 bytes take two steps here and leave 4 for contentHash() below.
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        // The multiplication carries changes only towards higher bits; this shift brings them back
        // down.
        h ^= h >> 29;
    }
    return contentHash(bytes.substr(at), h);
}

// The entry's bytes, or why the file is not an entry for this key.
std::string_view parse(std::string_view file, std::string_view key, std::string& why) {
    if (file.size() < kHeaderBytes || file.substr(0, kMagic.size()) != kMagic) {
        why = "no cache header";
        return {};
    }
    const std::uint64_t keyLength = getLe(file, kMagic.size(), 4);
    const std::uint64_t length = getLe(file, kMagic.size() + 4, 8);
    const std::uint64_t sum = getLe(file, kMagic.size() + 12, 8);
    if (keyLength + length + kHeaderBytes != file.size()) {
        why = "length " + std::to_string(file.size()) + " bytes, header says " +
              std::to_string(kHeaderBytes + keyLength + length);
        return {};
    }
    const std::string_view storedKey = file.substr(kHeaderBytes, std::size_t(keyLength));
    const std::string_view bytes = file.substr(kHeaderBytes + std::size_t(keyLength));
    // Two keys with the same hash share a file name. Comparing the whole key keeps one from
    // receiving the other's bytes.
    if (storedKey != key) {
        why = "holds another key";
        return {};
    }
    if (checksum(storedKey, bytes) != sum) {
        why = "checksum mismatch";
        return {};
    }
    return bytes;
}

std::mutex shared_mutex;
std::shared_ptr<DiskCache> shared_cache;

}  // namespace

std::uint64_t contentHash(std::string_view bytes, std::uint64_t seed) {
    // Each byte continues from the running value, so hashing a text in two parts, with the first
    // result as the second seed, equals hashing it whole. Empty input returns the seed. Entry
    // names and checksums depend on this function, so changing it orphans the existing files.
    std::uint64_t h = seed;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

std::string hexHash(std::uint64_t hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the last digit backwards and padded with zeros: 0x1f gives "000000000000001f".
    // writtenByCache() relies on the fixed 16 digits.
    for (int i = 15; i >= 0; --i, hash >>= 4) out[std::size_t(i)] = kDigits[hash & 0xf];
    return out;
}

DiskCache::DiskCache(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    // Every filesystem call here takes an error code: a folder that cannot be examined (a home the
    // user cannot enter, a name too long) is one more reason to run without a cache.
    std::error_code made, examined;
    fs::create_directories(folder_, made);
    if (!fs::is_directory(folder_, examined)) {
        const std::error_code& ec = made ? made : examined;
        log::warning("disk cache: cannot make the folder " + folder_ +
                     (ec ? " (" + ec.message() + ")" : std::string()) + "; running without a cache");
        return;
    }
    enabled_ = true;
}

void DiskCache::turnOff(const std::string& why) {
    if (enabled_.exchange(false)) log::warning("disk cache: " + why + "; running without a cache");
}

std::string DiskCache::entryFile(std::string_view kind, std::string_view key) const {
    return folder_ + "/" + std::string(kind) + "/" + hexHash(contentHash(key)) + ".entry";
}

std::optional<std::string> DiskCache::get(std::string_view kind, std::string_view key) const {
    if (!enabled() || !plainName(kind)) return std::nullopt;
    const std::string file = entryFile(kind, key);
    // The cache is always a folder of ordinary files, whatever source the game data comes from.
    files::Contents read = files::readAll(files::standardSource(), file, kMaxEntryBytes + kHeaderBytes + key.size());
    if (read.status == files::Contents::Status::CannotOpen) return std::nullopt;  // not made yet
    std::string why = read.status == files::Contents::Status::TooLarge     ? "too large"
                      : read.status == files::Contents::Status::CannotRead ? "cannot be read"
                                                                           : "";
    if (why.empty()) {
        const std::string_view bytes = parse(read.bytes, key, why);
        if (why.empty()) {
            read.bytes.erase(0, read.bytes.size() - bytes.size());  // the header goes, the bytes stay in place
            return std::move(read.bytes);
        }
    }
    std::error_code ec;
    fs::remove(file, ec);
    log::info("disk cache: " + file + ": " + why + "; removed, to be made again");
    return std::nullopt;
}

void DiskCache::put(std::string_view kind, std::string_view key, std::string_view bytes) {
    // Data over the limit is simply not stored; unlike a failed write, this leaves the cache on.
    if (!enabled() || !plainName(kind) || bytes.size() > kMaxEntryBytes) return;
    std::error_code ec;
    const fs::path folder = fs::path(folder_) / std::string(kind);
    fs::create_directories(folder, ec);
    if (ec) return turnOff("cannot make the folder " + folder.string() + " (" + ec.message() + ")");

    std::string header(kMagic);
    putLe(header, key.size(), 4);
    putLe(header, bytes.size(), 8);
    putLe(header, checksum(key, bytes), 8);
    header += key;

    // A temporary name of this process and call, so writers of the same key never share a file.
    static std::atomic<std::uint64_t> serial{0};
    const std::string file = entryFile(kind, key);
    const std::string temporary = file + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(header.data(), std::streamsize(header.size()));
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing flushes the buffer, so a full disk may show up only here; test fail() after it.
        out.close();
        written = !out.fail();
    }
    // The rename puts a finished file under the final name, so a reader never finds a half-written
    // entry there. An older entry for the key is replaced.
    if (written) fs::rename(temporary, file, ec);
    if (!written || ec) {
        // This reuses ec, so the rename's error has to be tested before it.
        fs::remove(temporary, ec);
        turnOff("cannot write in " + folder.string());
    }
}

std::uint64_t DiskCache::trim(std::uint64_t maxBytes) {
    if (!enabled()) return 0;
    struct Entry {
        fs::path file;
        fs::file_time_type written;
        std::uint64_t bytes;
    };
    std::vector<Entry> entries;
    std::uint64_t total = 0, freed = 0;
    // A young temporary file may belong to a write still under way in another process, so only
    // those older than ten minutes are removed.
    const auto staleBefore = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    // Only the kinds' folders and only the names put() writes: the folder may hold other things.
    std::error_code ec;
    for (fs::directory_iterator kinds(folder_, ec), end; !ec && kinds != end; kinds.increment(ec)) {
        if (!kinds->is_directory(ec) || !plainName(kinds->path().filename().string())) continue;
        std::error_code inKind;
        for (fs::directory_iterator it(kinds->path(), inKind); !inKind && it != end; it.increment(inKind)) {
            const Written own = writtenByCache(it->path().filename().string());
            if (own == Written::No || !it->is_regular_file(ec)) continue;
            const fs::path& file = it->path();
            const std::uint64_t bytes = it->file_size(ec);
            const fs::file_time_type written = it->last_write_time(ec);
            if (ec) continue;
            if (own == Written::Entry) {
                entries.push_back({file, written, bytes});
                total += bytes;
            } else if (written < staleBefore && fs::remove(file, ec)) {
                freed += bytes;
            }
        }
    }
    // Oldest write first. get() does not renew the time, so an entry that is read often ages like
    // any other.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& e : entries) {
        // With entries of 40, 30 and 50 MiB, oldest first, and a limit of 80, the first goes and
        // the remaining 80 stay.
        if (total <= maxBytes) break;
        if (fs::remove(e.file, ec)) freed += e.bytes;
        total -= e.bytes;
    }
    if (freed) log::info("disk cache: " + std::to_string(freed >> 10) + " KiB of old entries removed");
    return freed;
}

std::shared_ptr<DiskCache> DiskCache::shared() {
    std::lock_guard lock(shared_mutex);
    // Until use() supplies a cache, callers get one without a folder, so they need no null check.
    // The same happens after use() with null.
    if (!shared_cache) shared_cache = std::make_shared<DiskCache>(std::string());
    return shared_cache;
}

void DiskCache::use(std::shared_ptr<DiskCache> cache) {
    std::lock_guard lock(shared_mutex);
    // Callers that already hold the previous cache keep it alive through their own shared_ptr.
    shared_cache = std::move(cache);
}

std::string DiskCache::defaultFolder() {
    const std::string base = userBaseFolder("XDG_CACHE_HOME", ".cache");
    // No base folder gives an empty name, which the constructor takes as a cache that is off.
    return base.empty() ? std::string() : base + "/cookling";
}

}  // namespace engine
