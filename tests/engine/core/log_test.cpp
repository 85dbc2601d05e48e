// The log file: a bug report made from it must hold the warnings and errors too. The history that
// scripts look back over is kept only while asked for, so a long game does not hoard its lines.
// Worker threads may write lines too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

namespace {

TEST(LogFile, ReceivesEveryLineInOrderWithWarningsAndErrorsMarked) {
    const auto path = std::filesystem::temp_directory_path() / ("cookling-log-" + std::to_string(getpid()));
    ASSERT_TRUE(engine::log::setFile(path.string()));
    engine::log::info("Home opened");
    engine::log::warning("Prefs: the file is damaged");
    engine::log::error("Prefs: could not save");
    engine::log::info("done");
    engine::log::setFile("");
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    EXPECT_EQ(text, "Home opened\nwarning: Prefs: the file is damaged\nerror: Prefs: could not save\ndone\n");
}

// A log file on a full disk opens but takes nothing: that is reported, not lost in silence.
TEST(LogFile, AFileThatStopsTakingLinesSaysWhy) {
    engine::log::setConsole(false);
    ASSERT_TRUE(engine::log::setFile("/dev/full"));
    EXPECT_EQ(engine::log::fileError(), "");
    engine::log::info("Home opened");
    EXPECT_EQ(engine::log::fileError(), std::generic_category().message(ENOSPC));
    engine::log::info("the next line does not change what it says");
    EXPECT_EQ(engine::log::fileError(), std::generic_category().message(ENOSPC));
    engine::log::setFile("");
    engine::log::setConsole(true);
    EXPECT_EQ(engine::log::fileError(), "");
}

TEST(LogLines, FromSeveralThreadsAtOnceAllArrive) {
    engine::log::setConsole(false);
    std::vector<std::string> seen;
    int sink = engine::log::addSink([&seen](const engine::log::Line& l) { seen.push_back(l.text); });
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 2000; ++i) engine::log::warning("worker " + std::to_string(t));
        });
    for (auto& w : writers) w.join();
    engine::log::removeSink(sink);
    engine::log::setConsole(true);
    ASSERT_EQ(seen.size(), 8000u);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(std::count(seen.begin(), seen.end(), "worker " + std::to_string(t)), 2000);
}

TEST(LogHistory, CanBeReadWhileAWorkerWrites) {
    // A script's expect-log looks back over the history on the main thread while a loader's
    // thread may be logging (a damaged cache entry): what it reads is a whole set of lines.
    engine::log::setConsole(false);
    engine::log::clearHistory();
    engine::log::keepHistory(true);
    std::thread writer([] {
        for (int i = 0; i < 20000; ++i) engine::log::info("worker line");
    });
    std::size_t seen = 0;
    while (seen < 20000) {
        const std::vector<engine::log::Line> lines = engine::log::history();
        for (const auto& line : lines) ASSERT_EQ(line.text, "worker line");
        seen = lines.size();
    }
    writer.join();
    engine::log::keepHistory(false);
    engine::log::setConsole(true);
    engine::log::clearHistory();
}

TEST(LogHistory, KeepsOnlyTheLinesWrittenWhileOn) {
    engine::log::setConsole(false);
    engine::log::clearHistory();
    engine::log::keepHistory(false);
    engine::log::info("before");
    engine::log::keepHistory(true);
    engine::log::info("during");
    engine::log::warning("a warning");
    engine::log::keepHistory(false);
    engine::log::info("after");
    engine::log::setConsole(true);
    std::vector<std::string> kept;
    for (const auto& line : engine::log::history()) kept.push_back(line.text);
    EXPECT_EQ(kept, (std::vector<std::string>{"during", "a warning"}));
    engine::log::clearHistory();
}

}  // namespace
