/*
 * Drives the on-disk cache against real temporary folders, checking both what the cache returns
 * and which files lie on disk afterwards. Small helpers list, read and rewrite the raw files, so a
 * test can damage or age an entry behind the cache's back and then ask for it again. The hash
 * tests come first, since chaining lets a key be hashed piece by piece. The rest cover a second
 * cache object reading what the first one wrote, damaged entries, folders that cannot be used,
 * racing threads and processes, the default location and trimming.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/disk_cache.h"
#include "tests/testkit/scoped_env.h"
#include "tests/testkit/testkit.h"

namespace {

namespace fs = std::filesystem;
using engine::DiskCache;

// Every file below the folder (entries and anything left over).
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    // The order of this listing is unspecified, so a test that needs one particular entry looks
    // for its key inside the files. A folder that does not exist makes the iterator throw.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

// Reads in binary up to the end of the file, zero bytes included. A file that cannot be opened
// gives an empty string, not an error.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary, so it is flushed and closed when the statement ends; a time or size
// set on the next line is not disturbed by a late write. The parent folder has to exist already,
// as a failed open is not reported.
void overwrite(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ContentHash, IsFnv1aAndChains) {
    EXPECT_EQ(engine::contentHash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(engine::contentHash("a"), 0xaf63dc4c8601ec8cull);
    // The second argument is the hash so far: feeding "b" into the hash of "a" must equal hashing
    // "ab" in one go.
    EXPECT_EQ(engine::contentHash("b", engine::contentHash("a")), engine::contentHash("ab"));
    EXPECT_EQ(engine::hexHash(0xaf63dc4c8601ec8cull), "af63dc4c8601ec8c");
    // Leading zeros are kept, so the text has 16 digits whatever the value.
    EXPECT_EQ(engine::hexHash(1), "0000000000000001");
}

TEST(DiskCache, KeepsEntriesByKindAndKeyAcrossRuns) {
    testkit::TempDir dir;
    const std::string folder = dir.path("cache");
    std::string bytes = "raster";
    // The zero byte is appended as a char, because a C string literal would end at it. Together
    // with 0xff it shows that entries are stored by length and not treated as text.
    bytes += '\0';
    bytes += "\xff tail";
    {
        // The inner scope ends this cache object before the next one opens the folder, so the
        // later reads can only be served from disk.
        DiskCache cache(folder);
        ASSERT_TRUE(cache.enabled());
        EXPECT_FALSE(cache.get("raster", "btn_play.svg 160x160 v1"));
        cache.put("raster", "btn_play.svg 160x160 v1", bytes);
        // Same kind, but the key differs in the size it names, so this must become a second entry
        // and not replace the first.
        cache.put("raster", "btn_play.svg 320x320 v1", "bigger");
    }
    DiskCache again(folder);  // the next run
    EXPECT_EQ(again.get("raster", "btn_play.svg 160x160 v1"), bytes);
    EXPECT_EQ(again.get("raster", "btn_play.svg 320x320 v1"), "bigger");
    EXPECT_FALSE(again.get("clip", "btn_play.svg 160x160 v1")) << "kinds are apart";
    EXPECT_FALSE(again.get("raster", "btn_play.svg 160x160 v2"));
    again.put("raster", "btn_play.svg 320x320 v1", "replaced");
    EXPECT_EQ(again.get("raster", "btn_play.svg 320x320 v1"), "replaced");
    // Only plain kind names: a kind is a folder name, so it must not lead anywhere else.
    again.put("../x", "k", "b");
    EXPECT_FALSE(again.get("../x", "k"));
    // The kind "../x" joined to the folder dir/cache would land in dir/x, so that is the place to
    // check.
    EXPECT_FALSE(fs::exists(dir.path("x")));
    // Two keys were stored and one of them was replaced, which must not add a third file.
    EXPECT_EQ(filesIn(folder).size(), 2u) << "no temporary files stay behind";
}

// Each case damages one of two entries in a fresh folder. The entry must then read as a miss, be
// deleted, be logged once and be writable again, while its neighbour still reads back.
TEST(DiskCache, DamagedOrForeignEntryIsAMissRemovedAndMadeAgain) {
    const std::string key = "music/home.score r3 44100";
    const std::string other = "music/menu.score r3 44100";
    const struct {
        const char* name;
        // Damages the entry file of `key`; `otherFile` is the entry of another key.
        std::function<void(const fs::path& file, const fs::path& otherFile)> damage;
    } cases[] = {
        {"truncated", [](const fs::path& f, const fs::path&) { fs::resize_file(f, fs::file_size(f) - 3); }},
        {"cut inside the header", [](const fs::path& f, const fs::path&) { fs::resize_file(f, 10); }},
        {"empty", [](const fs::path& f, const fs::path&) { fs::resize_file(f, 0); }},
        {"flipped byte in the sound",
         [](const fs::path& f, const fs::path&) {
             // The file keeps its length, so a size check alone would not notice this; the content
             // itself has to be verified.
             std::string b = contents(f);
             b[b.size() - 5] ^= 0x10;
             overwrite(f, b);
         }},
        {"flipped byte in the magic",
         [](const fs::path& f, const fs::path&) {
             std::string b = contents(f);
             b[0] ^= 0x01;
             overwrite(f, b);
         }},
        {"bytes appended", [](const fs::path& f, const fs::path&) { overwrite(f, contents(f) + "junk"); }},
        {"another key's entry",
         [](const fs::path& f, const fs::path& o) { fs::copy_file(o, f, fs::copy_options::overwrite_existing); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        DiskCache cache(dir.path("cache"));
        cache.put("clip", key, std::string(1000, 's'));
        // Both keys have the same length and both values have 1000 bytes. The case that copies one
        // entry over the other therefore leaves a whole, well-formed file that only the key stored
        // inside can expose.
        cache.put("clip", other, std::string(1000, 'o'));
        const auto entries = filesIn(dir.path("cache"));
        ASSERT_EQ(entries.size(), 2u);
        // An entry file holds its key as plain text, which tells the two files apart whatever
        // order they were listed in.
        const fs::path file = contents(entries[0]).find(key) != std::string::npos ? entries[0] : entries[1];
        c.damage(file, file == entries[0] ? entries[1] : entries[0]);

        // Capturing starts after the damage, so the counts below cover only the reads.
        testkit::LogCapture log;
        EXPECT_FALSE(cache.get("clip", key));
        EXPECT_FALSE(fs::exists(file)) << "the damaged entry is removed";
        // The first read removed the file, so this one is an ordinary miss and adds no second log
        // line.
        EXPECT_FALSE(cache.get("clip", key));
        EXPECT_EQ(log.count("disk cache: "), 1) << "logged once";
        EXPECT_TRUE(log.errors().empty() && log.warnings().empty()) << "a damaged cache is no error";

        cache.put("clip", key, std::string(1000, 's'));
        EXPECT_EQ(cache.get("clip", key), std::string(1000, 's')) << "made again";
        EXPECT_EQ(cache.get("clip", other), std::string(1000, 'o')) << "the other entry is untouched";
    }
}

TEST(DiskCache, FolderThatCannotBeMadeOrWrittenTurnsTheCacheOff) {
    testkit::TempDir dir;
    // A folder that cannot be entered stops only other users (root goes everywhere).
    const std::string locked = dir.path("locked");
    fs::create_directories(locked);
    // With no permissions at all, creating a folder below it fails for an ordinary user.
    fs::permissions(locked, fs::perms::none);
    struct Case {
        std::string folder;
        std::string why;
        // True when the folder is unusable for root too; the cases marked false are skipped when
        // the tests run as root.
        bool deniesRoot;
    };
    const std::vector<Case> cases = {
        {dir.file("a-file", "not a folder") + "/cache", "a file stands where a folder goes", true},
        {dir.file("in-place", "not a folder"), "a file stands where the cache goes", true},
        {dir.path(std::string(256, 'c')), "a name too long for the filesystem", true},
        {dir.path(std::string(256, 'c')) + "/cache", "a folder name too long on the way", true},
        {locked + "/cache", "a folder the user cannot enter", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (!c.deniesRoot && ::geteuid() == 0) {
            std::cout << "not checked as root, which enters any folder: " << c.why << "\n";
            continue;
        }
        testkit::LogCapture log;
        DiskCache cache(c.folder);
        EXPECT_FALSE(cache.enabled());
        // A cache that is off still accepts calls: a put is dropped, a get misses and a trim
        // removes 0 bytes. None of them adds to the single line logged for the folder.
        cache.put("clip", "k", "bytes");
        EXPECT_FALSE(cache.get("clip", "k"));
        EXPECT_EQ(cache.trim(0), 0u);
        EXPECT_EQ(log.count("running without a cache"), 1);
    }
    // Gives the owner access again, so the folder can be entered and removed afterwards.
    fs::permissions(locked, fs::perms::owner_all);
    {
        testkit::LogCapture log;
        DiskCache off("");
        EXPECT_FALSE(off.enabled());
        EXPECT_TRUE(log.lines().empty()) << "a cache turned off on purpose says nothing";
    }
    // The folder is there but nothing can be written in it (here: a file stands where the kind's
    // folder goes; read-only folders do the same, except for root).
    const std::string blocked = dir.path("blocked");
    dir.file("blocked/clip", "in the way");
    testkit::LogCapture log;
    DiskCache cache(blocked);
    // Opening succeeds because the folder itself exists; the trouble shows only once an entry is
    // written.
    ASSERT_TRUE(cache.enabled());
    cache.put("clip", "k", "bytes");
    cache.put("clip", "k2", "bytes");
    EXPECT_FALSE(cache.enabled());
    EXPECT_FALSE(cache.get("clip", "k"));
    // Two puts and a get produce one line between them: once the cache is off, later calls stay
    // quiet.
    EXPECT_EQ(log.count("running without a cache"), 1);
}

// Writers of one key race: every reader meets a whole entry, and one whole entry is left.
TEST(DiskCache, ConcurrentWritersOfOneKeyLeaveAWholeEntry) {
    testkit::TempDir dir;
    const std::string folder = dir.path("cache");
    const std::string key = "sprites/pan.svg 512x512";
    // Writer 0 stores 20000 times 'a' and writer 7 stores 27000 times 'h'. Length and letter both
    // differ, so a mixture of two writers or a cut entry equals none of the eight values.
    const auto bytesOf = [](int writer) { return std::string(size_t(20000 + 1000 * writer), char('a' + writer)); };
    const auto valid = [&](const std::optional<std::string>& got) {
        if (!got) return true;  // not written yet
        for (int w = 0; w < 8; ++w)
            if (*got == bytesOf(w)) return true;
        return false;
    };

    std::vector<pid_t> children;
    // The processes are forked before the threads start, because a child keeps only the forking
    // thread and could inherit a lock that nobody would release. They act as writers 6 and 7, and
    // the threads as 0 to 5.
    for (int p = 0; p < 2; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            DiskCache cache(folder);
            // A failed expectation in the child would not reach the parent's test run, so the
            // result travels as the exit code.
            bool ok = true;
            for (int i = 0; i < 40; ++i) {
                cache.put("raster", key, bytesOf(6 + p));
                ok = ok && valid(cache.get("raster", key));
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    DiskCache cache(folder);
    // Shared by the six threads and only ever set to false, so one bad read cannot be covered up
    // by a later good one.
    std::atomic<bool> allValid{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                cache.put("raster", key, bytesOf(t));
                if (!valid(cache.get("raster", key))) allValid = false;
            }
        });
    for (auto& t : threads) t.join();
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that crashed counts as a failure too, since WIFEXITED is false for one ended by
        // a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writing process read a broken entry";
    }
    EXPECT_TRUE(allValid);
    EXPECT_TRUE(cache.enabled());
    const auto got = cache.get("raster", key);
    ASSERT_TRUE(got);
    EXPECT_TRUE(valid(got));
    EXPECT_EQ(filesIn(folder).size(), 1u) << "one entry, no temporary files";
}

// An absolute XDG_CACHE_HOME wins over HOME. A relative one is ignored, as the XDG rules ask, and
// the folder then goes below .cache in HOME.
TEST(DiskCache, DefaultFolderFollowsXdgThenHome) {
    const struct {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/x/cache", "/home/kid", "/x/cache/cookling"},
        {"relative/cache", "/home/kid", "/home/kid/.cache/cookling"},
        {nullptr, "/home/kid", "/home/kid/.cache/cookling"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        testkit::ScopedEnv xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(DiskCache::defaultFolder(), c.expected) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST(DiskCache, TrimTouchesOnlyTheFilesTheCacheWrote) {
    // --cache may name a folder that holds other things: only entries and writers' temporary
    // files in the kinds' folders are the cache's to remove.
    testkit::TempDir dir;
    const fs::path folder = dir.path("shared");
    // An hour old, so these files cannot be spared merely for being recent.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Each path misses the cache's own layout, kind/16 hex digits.entry, in some way: it lies
    // outside a kind's folder or too deep, its name is not a hash, or it has an extra ending.
    const fs::path others[] = {folder / "notes.entry", folder / "docs" / "old" / "0123456789abcdef.entry",
                               folder / "clip" / "draft.entry", folder / "clip" / "sub" / "0123456789abcdef.entry",
                               folder / "raster" / "0123456789abcdef.entry.old"};
    for (const fs::path& p : others) {
        fs::create_directories(p.parent_path());
        overwrite(p, std::string(4096, 'u'));
        fs::last_write_time(p, old);
    }
    DiskCache cache(folder.string());
    cache.put("clip", "a sound", std::string(1024, 'x'));
    // A budget of 0 removes the cache's own entry. The result counts bytes removed, and it exceeds
    // the 1024 of the value because the file also holds the key and a header.
    EXPECT_GT(cache.trim(0), 1024u);
    EXPECT_FALSE(cache.get("clip", "a sound"));
    for (const fs::path& p : others) EXPECT_TRUE(fs::exists(p)) << p;
}

}  // namespace

// Trimming keeps the newest entries within the budget and clears what a crashed writer left.
TEST(DiskCache, TrimRemovesTheOldestEntriesAndStaleTemporaryFiles) {
    testkit::TempDir dir;
    const std::string folder = dir.path("cache");
    DiskCache cache(folder);
    const std::string kilobyte(1024, 'x');
    const auto now = fs::file_time_type::clock::now();
    const char* keys[] = {"oldest", "older", "newer", "newest"};
    // The ages are set by hand, since four quick puts could get equal times: "oldest" becomes 4
    // hours old, "older" 3, "newer" 2 and "newest" 1. The kinds alternate, so trimming has to
    // compare ages across folders and not within one.
    for (int i = 0; i < 4; ++i) {
        cache.put(i % 2 ? "raster" : "clip", keys[i], kilobyte);
        for (const fs::path& f : filesIn(folder))
            if (contents(f).find(keys[i]) != std::string::npos) fs::last_write_time(f, now - std::chrono::hours(4 - i));
    }
    const fs::path stale = fs::path(folder) / "clip" / "0123456789abcdef.entry.tmp-1-0";
    const fs::path fresh = fs::path(folder) / "clip" / "0123456789abcdef.entry.tmp-2-0";
    overwrite(stale, "half an entry");
    overwrite(fresh, "a writer at work");
    // Only this temporary file is aged. The other keeps its current time, and a recent one must
    // stay because its writer may still be about to finish it.
    fs::last_write_time(stale, now - std::chrono::hours(1));

    const std::uint64_t entryBytes = fs::file_size(filesIn(folder + "/raster").front());
    // The result also counts the 13 bytes of the stale file, which puts it above the size of two
    // entries.
    EXPECT_GT(cache.trim(2 * entryBytes), 2 * entryBytes) << "two entries and the stale file go";
    EXPECT_FALSE(cache.get("clip", "oldest"));
    EXPECT_FALSE(cache.get("raster", "older"));
    EXPECT_EQ(cache.get("clip", "newer"), kilobyte);
    EXPECT_EQ(cache.get("raster", "newest"), kilobyte);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_EQ(cache.trim(2 * entryBytes), 0u) << "within the budget nothing more goes";
}
