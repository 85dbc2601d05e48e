// The process-wide store and where its file lives by default.
#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "prefs_test_support.h"
#include "tests/testkit/scoped_env.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefsStore;
using prefs_test::ScratchDir;

TEST(PlayerPrefs, ForwardsToTheInstalledStoreAndNeverRunsWithout) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    PlayerPrefs::use(PrefsStore::open(path));
    EXPECT_EQ(PlayerPrefs::store().path(), path);
    PlayerPrefs::SetInt("CurrMenu", 5);
    PlayerPrefs::SetFloat("BGMVolume", 0.5f);
    PlayerPrefs::SetString("Name", "chef");
    PlayerPrefs::DeleteKey("Name");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrMenu"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("BGMVolume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrMenu"));

    PlayerPrefs::use(nullptr);  // releases the file
    EXPECT_EQ(PlayerPrefs::store().path(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrMenu"));
    PlayerPrefs::SetInt("Vibrate", 0);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Vibrate"));

    auto reopened = PrefsStore::open(path);
    EXPECT_EQ(reopened->GetInt("CurrMenu"), 5);
    EXPECT_EQ(reopened->GetFloat("BGMVolume"), 0.5f);
    EXPECT_FALSE(reopened->HasKey("Name"));
}

using testkit::ScopedEnv;

TEST(PlayerPrefs, DefaultPathFollowsTheXdgDataHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/chef", "/data/cookling/prefs.sqlite"},
        {nullptr, "/home/chef", "/home/chef/.local/share/cookling/prefs.sqlite"},
        {"", "/home/chef", "/home/chef/.local/share/cookling/prefs.sqlite"},
        {"relative/data", "/home/chef", "/home/chef/.local/share/cookling/prefs.sqlite"},
        {nullptr, nullptr, "./cookling/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::defaultPrefsPath(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace

// Only the default place's folder is made: a file named elsewhere in a missing folder stays unmade.
TEST(PlayerPrefs, OnlyTheDefaultPlacesFolderIsMade) {
    ScratchDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().string().c_str());
    prefs_test::LogCapture log;
    const std::string elsewhere = (dir.path() / "missing" / "p.sqlite").string();
    EXPECT_EQ(PrefsStore::open(elsewhere)->path(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
    EXPECT_EQ(log.errors().size(), 1u);

    const std::string file = engine::settingsFileIn("");
    EXPECT_EQ(file, engine::defaultPrefsPath());
    auto store = PrefsStore::open(file);
    EXPECT_EQ(store->path(), file);
    store->SetInt("CurrMenu", 2);
    EXPECT_EQ(PrefsStore::open(file)->GetInt("CurrMenu"), 2);
}

// Settings saved at the old default place follow the move to the platform's folder for the app.
TEST(PlayerPrefs, SettingsAtTheOldPlaceMoveToThePlatformsFolder) {
    ScratchDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().string().c_str());
    const std::string old = engine::defaultPrefsPath();
    const auto save = [](const std::string& path, int dish) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        PrefsStore::open(path)->SetInt("CurrMenu", dish);
    };
    const auto dishIn = [](const std::string& path) { return PrefsStore::open(path)->GetInt("CurrMenu", -1); };
    const std::string app = (dir.path() / "app").string() + "/";
    {
        save(old, 3);
        prefs_test::LogCapture log;
        const std::string file = engine::settingsFileIn(app);
        EXPECT_EQ(file, app + "prefs.sqlite");
        EXPECT_FALSE(std::filesystem::exists(old)) << "moved, not copied";
        EXPECT_EQ(dishIn(file), 3) << "the child's saved dish is still there";
        EXPECT_TRUE(log.has("settings: moved " + old + " to " + file));
    }
    {
        save(old, 1);  // an older file beside a newer one: the newer one is kept, the old left alone
        EXPECT_EQ(engine::settingsFileIn(app), app + "prefs.sqlite");
        EXPECT_EQ(dishIn(app + "prefs.sqlite"), 3);
        EXPECT_EQ(dishIn(old), 1);
    }
    // The platform's folder is the old place itself (SDL on Linux): nothing moves.
    EXPECT_EQ(engine::settingsFileIn((dir.path() / "cookling").string() + "/"), old);
    EXPECT_EQ(dishIn(old), 1);
    EXPECT_EQ(engine::settingsFileIn(""), old) << "no platform folder";
    {
        // A folder that cannot take the file: the settings stay where they are, and are used there.
        const std::string blocked = (dir.path() / "blocked").string();
        prefs_test::writeFile(blocked, "a file where the folder would go");
        prefs_test::LogCapture log;
        EXPECT_EQ(engine::settingsFileIn(blocked + "/app/"), old);
        EXPECT_EQ(dishIn(old), 1);
        EXPECT_EQ(prefs_test::warnings(log).size(), 1u);
    }
}
