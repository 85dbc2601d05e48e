// The settings store killed at random moments: the file stays whole and keeps every write that
// returned before the kill.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PrefsStore;
using prefs_test::ScratchDir;

std::string integrity(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Read-write, as the next run opens it: a killed writer leaves a journal to recover first.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        result = sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                                   : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// A game run that saves settings until it is killed: after each write returns it reports the
// write's number on `ack`.
[[noreturn]] void writeUntilKilled(const std::string& path, int run, int ack) {
    auto store = PrefsStore::open(path);
    if (store->path() != path) _exit(1);
    for (int i = 0;; ++i) {
        store->SetInt("run" + std::to_string(run) + "." + std::to_string(i), i);
        store->SetFloat("BGMVolume", float(i % 2));
        if (write(ack, &i, sizeof i) != sizeof i) _exit(2);
    }
}

TEST(PrefsKill, AHundredKillsAtRandomMomentsLoseNoAcknowledgedKey) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    std::mt19937 rng(16);
    std::uniform_int_distribution<int> delayUs(0, 40'000);
    std::vector<int> acknowledged;  // per run, the last write that returned (-1: none)
    for (int run = 0; run < 100; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, run, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " exited with " << WEXITSTATUS(status);
        int last = -1;
        for (int n; read(fds[0], &n, sizeof n) == sizeof n;) last = n;
        close(fds[0]);
        acknowledged.push_back(last);

        ASSERT_EQ(integrity(path), "ok") << "after run " << run;
        auto store = PrefsStore::open(path);
        ASSERT_EQ(store->path(), path);
        for (int r = 0; r <= run; ++r)
            for (int i = 0; i <= acknowledged[r]; ++i)
                ASSERT_EQ(store->GetInt("run" + std::to_string(r) + "." + std::to_string(i), -1), i)
                    << "run " << r << ", write " << i << ", checked after run " << run;
        if (last >= 0) {
            // The kill may have come after the next write committed but before it was reported.
            const float music = store->GetFloat("BGMVolume", -1);
            EXPECT_TRUE(music == float(last % 2) || music == float((last + 1) % 2)) << music;
        }
    }
    int writes = 0;
    for (int last : acknowledged) writes += last + 1;
    std::printf("kill test: 100 kills, %d acknowledged writes, all kept\n", writes);
}

}  // namespace
