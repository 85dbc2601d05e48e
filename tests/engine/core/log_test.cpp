// The log file: a bug report made from it must hold the warnings and errors too. The history that
// scripts look back over is kept only while asked for, so a long game does not hoard its lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
