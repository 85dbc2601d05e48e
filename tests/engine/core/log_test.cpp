// The log file: a bug report made from it must hold the warnings and errors too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace
