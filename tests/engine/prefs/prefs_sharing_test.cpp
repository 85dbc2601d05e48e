// The settings store on a file that another game instance shares, or that cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PrefsStore;
using prefs_test::LogCapture;
using prefs_test::ScratchDir;
using prefs_test::warnings;
namespace fs = std::filesystem;

// A child process running `body`; finish() returns what it wrote to its report stream.
class Child {
public:
    explicit Child(const std::function<void(std::ostream& report)>& body) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::ostringstream report;
            body(report);
            const std::string text = report.str();
            _exit(write(fds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 3);
        }
        close(fds[1]);
        fd_ = fds[0];
    }
    std::string finish() {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        close(fd_);
        int status = 0;
        waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        return text;
    }

private:
    pid_t pid_;
    int fd_;
};

std::string inChild(const std::function<void(std::ostream& report)>& body) { return Child(body).finish(); }

// A file written by an earlier run: music off, dish 3.
std::string savedStore(const ScratchDir& dir) {
    const std::string path = dir.file("prefs.sqlite");
    auto store = PrefsStore::open(path);
    store->SetFloat("BGMVolume", 0);
    store->SetInt("CurrMenu", 3);
    return path;
}

// What a run on a file it cannot write sees, changes, and logs.
void reportUnwritableRun(const std::string& path, std::ostream& report) {
    LogCapture log;
    auto store = PrefsStore::open(path);
    report << "music " << store->GetFloat("BGMVolume", 1) << ", dish " << store->GetInt("CurrMenu");
    store->SetInt("CurrMenu", 5);
    store->SetFloat("SoundVolume", 0);
    report << "; then dish " << store->GetInt("CurrMenu") << ", sound " << store->GetFloat("SoundVolume", 1)
           << "; lines " << log.lines().size();
    if (!log.lines().empty())
        report << ", naming the file " << (log.lines()[0].text.find("\"" + path + "\"") != std::string::npos);
}

constexpr const char* kUnwritableRun = "music 0, dish 3; then dish 5, sound 0; lines 1, naming the file 1";

TEST(PrefsSharing, AReadOnlyFileGivesItsSettingsAndKeepsChangesInMemory) {
    ScratchDir dir;
    const std::string path = savedStore(dir);
    // Root writes any file whatever its mode; the game runs as a user, so the child becomes one.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string report = inChild([&](std::ostream& out) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(4);
        reportUnwritableRun(path, out);
    });
    EXPECT_EQ(report, kUnwritableRun);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PrefsStore::open(path)->GetInt("CurrMenu"), 3) << "the file is left as it was";
}

// The latest settings of a run that was killed are still in the write-ahead log; with its index
// (-shm) gone and the folder read-only, SQLite cannot read the log in place: the store reads a
// private copy of the file and its log (removed after), says so, and leaves the folder as it
// was. Where no copy can be made, it reads what the file holds and says the latest are missing.
TEST(PrefsSharing, AReadOnlyFolderWithTheLatestSettingsInTheLogGivesThemAll) {
    struct Case {
        bool copyPossible;
        std::string seen;
    };
    for (const Case& c : {Case{true, "music 0, dish 3; from a copy 1, without the log 0"},
                          Case{false, "music 1, dish 1; from a copy 0, without the log 1"}}) {
        SCOPED_TRACE(c.copyPossible ? "a temporary folder" : "no temporary folder");
        ScratchDir dir, temporary;
        const std::string path = dir.file("prefs.sqlite");
        {
            auto store = PrefsStore::open(path);  // an earlier run, closed cleanly
            store->SetFloat("BGMVolume", 1);
            store->SetInt("CurrMenu", 1);
        }
        inChild([&](std::ostream&) {  // the last run: killed after its writes returned
            auto store = PrefsStore::open(path);
            store->SetFloat("BGMVolume", 0);
            store->SetInt("CurrMenu", 3);
            _exit(0);
        });
        ASSERT_GT(fs::file_size(path + "-wal"), 0u);
        fs::remove(path + "-shm");
        const auto before = prefs_test::listing(dir.path());
        for (const std::string& file : {path, path + "-wal"})
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(temporary.path(), fs::perms::all);
        const std::string temp = c.copyPossible ? temporary.path().string() : path;  // a file: no folder
        const std::string report = inChild([&](std::ostream& out) {
            if (geteuid() == 0 && setuid(65534) != 0) _exit(4);
            setenv("TMPDIR", temp.c_str(), 1);
            LogCapture log;
            auto store = PrefsStore::open(path);
            out << "music " << store->GetFloat("BGMVolume", 1) << ", dish " << store->GetInt("CurrMenu");
            out << "; from a copy " << log.count("read them from a private copy") << ", without the log "
                << log.count("without the latest changes in its write-ahead log");
        });
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(report, c.seen);
        EXPECT_EQ(prefs_test::listing(dir.path()), before) << "nothing made or left in the folder";
        EXPECT_TRUE(prefs_test::listing(temporary.path()).empty()) << "the copy is gone";
    }
}

TEST(PrefsSharing, AFullDiskAtStartGivesTheSettingsAndKeepsChangesInMemory) {
    ScratchDir dir;
    const std::string path = savedStore(dir);
    const std::string report = inChild([&](std::ostream& out) {
        // No file may grow: every write fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(4);
        reportUnwritableRun(path, out);
    });
    EXPECT_EQ(report, kUnwritableRun);
    EXPECT_EQ(PrefsStore::open(path)->GetInt("CurrMenu"), 3);
}

// The disk fills while the game runs and is still full at exit: the last try to save fails, and
// one error line names every change lost.
TEST(PrefsSharing, ChangesThatCannotBeSavedAtExitAreNamedInOneErrorLine) {
    ScratchDir dir;
    const std::string path = savedStore(dir);
    const std::string report = inChild([&](std::ostream& out) {
        LogCapture log;
        {
            auto store = PrefsStore::open(path);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(4);
            store->SetInt("CurrMenu", 5);
            store->SetFloat("SoundVolume", 0);
            store->DeleteKey("BGMVolume");
        }
        out << log.errors().size() << " errors";
        if (!log.errors().empty()) out << "; at exit: " << log.errors().back();
    });
    EXPECT_NE(report.find("2 errors; at exit: Prefs: could not save to \"" + path + "\" at exit ("), std::string::npos)
        << report;
    EXPECT_NE(report.find("these changes are lost: \"BGMVolume\", \"CurrMenu\", \"SoundVolume\""), std::string::npos)
        << report;
    EXPECT_EQ(PrefsStore::open(path)->GetInt("CurrMenu"), 3) << "what was saved before stays";
}

TEST(PrefsSharing, AStoreInMemoryByNameSaysSoOnce) {
    LogCapture log;
    auto store = PrefsStore::open(":memory:");
    store->SetInt("CurrMenu", 2);
    EXPECT_EQ(store->GetInt("CurrMenu"), 2);
    EXPECT_EQ(store->path(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("nothing is saved"), std::string::npos);
}

TEST(PrefsSharing, ARetriedWriteKeepsTheKeysAnotherProcessWroteMeanwhile) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    auto store = PrefsStore::open(path);
    store->SetInt("Vibrate", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    {
        LogCapture log;
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        store->SetInt("CurrMenu", 4);  // fails: the other instance is writing
        store->DeleteKey("Vibrate");
        ASSERT_EQ(log.errors().size(), 1u);
        sqlite3_exec(other,
                     "INSERT INTO prefs VALUES('ShopCount', 'int', 7);"
                     "INSERT INTO prefs VALUES('MiniTutor', 'int', 0); COMMIT",
                     nullptr, nullptr, nullptr);
    }
    sqlite3_close(other);
    store->SetFloat("SFXVOL", 0.5f);  // saves its own three changes, and only those
    store.reset();

    store = PrefsStore::open(path);
    EXPECT_EQ(store->GetInt("ShopCount"), 7);
    EXPECT_EQ(store->GetInt("MiniTutor", 1), 0);
    EXPECT_EQ(store->GetInt("CurrMenu"), 4);
    EXPECT_FALSE(store->HasKey("Vibrate"));
    EXPECT_EQ(store->GetFloat("SFXVOL"), 0.5f);
}

TEST(PrefsSharing, TwoInstancesTogglingOnOneFileLoseNoKey) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    PrefsStore::open(path)->SetInt("FIRST_LAUNCHED_KEY", 1);
    constexpr int kToggles = 4000;
    // Each instance toggles its own switch, counts, and leaves a key of its own every 100 toggles.
    const auto instance = [&](const std::string& key) {
        return [&, key](std::ostream& report) {
            LogCapture quiet;
            auto store = PrefsStore::open(path);
            for (int i = 0; i < kToggles; ++i) {
                store->SetFloat(key, float(i % 2));
                store->SetInt(key + ".count", i);
                if (i % 100 == 0) store->SetInt(key + "." + std::to_string(i), i);
            }
            store.reset();  // while the other still writes
            report << "done";
        };
    };
    Child music(instance("BGMVolume")), sound(instance("SoundVolume"));
    // A write may still time out behind the other's stream of writes; it is saved with the next.
    EXPECT_EQ(music.finish(), "done");
    EXPECT_EQ(sound.finish(), "done");

    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->GetInt("FIRST_LAUNCHED_KEY"), 1);
    for (const std::string key : {"BGMVolume", "SoundVolume"}) {
        EXPECT_EQ(store->GetFloat(key, -1), float((kToggles - 1) % 2)) << key;
        EXPECT_EQ(store->GetInt(key + ".count"), kToggles - 1) << key;
        for (int i = 0; i < kToggles; i += 100)
            EXPECT_EQ(store->GetInt(key + "." + std::to_string(i), -1), i) << key << " " << i;
    }
}

}  // namespace
