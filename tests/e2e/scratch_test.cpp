// The end-to-end tests' scratch folders go once their test ends green and stay after a failure.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"

// Uses its own list, not freshDir, so testEnded can be called by hand without touching the folders
// the listener looks after.
TEST(ScratchDirs, AGreenTestLeavesNothingBehindAndAFailedOneKeepsItsFolders) {
    e2e::ScratchDirs dirs;
    auto a = dirs.fresh("scratch-a");
    auto b = dirs.fresh("scratch-b");
    // A file in a subfolder makes sure that removal is recursive.
    e2e::writeFile(a / "deep/prefs.sqlite", "x");
    dirs.testEnded(true);
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_FALSE(std::filesystem::exists(b));

    auto kept = dirs.fresh("scratch-kept");
    testing::internal::CaptureStdout();
    dirs.testEnded(false);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_NE(said.find(kept.string()), std::string::npos) << said;
    // The failed call above emptied the list, so this green one finds nothing to remove, and the
    // folder has to be deleted by hand below.
    dirs.testEnded(true);
    EXPECT_TRUE(std::filesystem::exists(kept)) << "a failed test's folder is not the next test's to remove";
    std::filesystem::remove_all(kept);
}
