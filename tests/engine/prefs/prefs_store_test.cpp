// The settings store's values: defaults, types, deletion and literal keys, in memory and through a
// reopened file; durability when the process is killed right after a write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <variant>

#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PrefsStore;
using prefs_test::LogCapture;
using prefs_test::ScratchDir;
using namespace std::string_literals;

// Every behaviour of values runs on both kinds of store; the file kind checks through a reopen.
class StoreKinds : public ::testing::TestWithParam<bool> {
protected:
    // The parameter comes from the suite's Values(false, true): false runs a test on the memory
    // store, true on the file store.
    bool onFile() const { return GetParam(); }
    // For the file kind the path is the same at every call within a test, so a second open finds
    // what the first one saved. For the memory kind each call makes a separate store that shares
    // nothing with the one before.
    std::unique_ptr<PrefsStore> open() {
        return onFile() ? PrefsStore::open(dir.file("prefs.sqlite")) : PrefsStore::inMemory();
    }
    // The store as the next run would see it (the same store when it lives in memory only).
    void reopen(std::unique_ptr<PrefsStore>& store) {
        // A memory store must be kept, because a fresh one would have none of the values the test
        // is about to check.
        if (!onFile()) return;
        // The old store is closed before the new one opens. Assigning straight from open() would
        // build the new store first, and two stores would be open on one file for a moment.
        store.reset();
        store = open();
    }

    // A test's own store is a local of the test body, so it is closed before this folder is
    // removed with the fixture.
    ScratchDir dir;
    LogCapture log;
};

// The generator gives both kinds a readable suffix, Memory or File. Both branches need the s
// suffix so that the lambda returns std::string, and gtest accepts only letters, digits and
// underscores here.
INSTANTIATE_TEST_SUITE_P(Prefs, StoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File"s : "Memory"s; });

TEST_P(StoreKinds, AbsentKeysAnswerTheCallersDefault) {
    auto store = open();
    EXPECT_FALSE(store->HasKey("Vibrate"));
    EXPECT_EQ(store->GetInt("Vibrate"), 0);
    EXPECT_EQ(store->GetInt("Vibrate", 1), 1);
    EXPECT_EQ(store->GetFloat("BGMVolume"), 0.0f);
    EXPECT_EQ(store->GetFloat("BGMVolume", 1.0f), 1.0f);
    EXPECT_EQ(store->GetString("Name"), "");
    EXPECT_EQ(store->GetString("Name", "chef"), "chef");
    // Only a store on a file reports a path; one in memory answers with the empty string.
    EXPECT_EQ(store->path(), onFile() ? dir.file("prefs.sqlite") : "");
}

using engine::prefs::Value;

// The type held in value decides which setter writes the case and which getter must give it back.
struct RoundTrip {
    std::string key;
    Value value;
};

// The s suffix makes a text case a std::string with its full length: "a\0b"s has three bytes,
// where a plain literal read as a C string would end after the first.
const RoundTrip kRoundTrips[] = {
    {"CurrMenu", 7},
    {"IntMin", INT_MIN},
    {"IntMax", INT_MAX},
    {"Zero", 0},
    {"BGMVolume", 0.1f},  // not exact in binary: must come back as the same float
    {"NegZero", -0.0f},
    {"Tiny", std::numeric_limits<float>::denorm_min()},
    {"FloatMax", FLT_MAX},
    {"Inf", -std::numeric_limits<float>::infinity()},
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
    {"Empty", ""s},
    {"Text", "Pancakes \xf0\x9f\xa5\x9e"s},
    {"Nul", "a\0b"s},
    {"Long", std::string(100000, 'x')},
};

// get_if answers null for a type the variant does not hold, so at most one of the three setters
// runs for a case.
void set(PrefsStore& store, const RoundTrip& c) {
    if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

// All the cases are written before the one reopen, so they also have to live side by side in the
// same store. The defaults 42 and "default" appear nowhere in the table, so getting one back means
// the getter found no value of its type.
TEST_P(StoreKinds, EveryTypeRoundTripsExactlyAndAnswersOnlyToItsOwnType) {
    auto store = open();
    for (const auto& c : kRoundTrips) set(*store, c);
    reopen(store);
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->HasKey(c.key));
        const bool isInt = std::holds_alternative<int>(c.value);
        const bool isFloat = std::holds_alternative<float>(c.value);
        const bool isString = std::holds_alternative<std::string>(c.value);
        // A getter of another type answers its default.
        if (isInt) EXPECT_EQ(store->GetInt(c.key, 42), std::get<int>(c.value));
        else EXPECT_EQ(store->GetInt(c.key, 42), 42);
        // Floats are compared by their bits because -0.0f == 0.0f would hide a lost sign. NaN
        // never equals itself, so it is only checked for still being a NaN.
        if (isFloat) {
            const float expected = std::get<float>(c.value);
            const float got = store->GetFloat(c.key, 42.0f);
            if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got));
            else EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << got;
        } else {
            EXPECT_EQ(store->GetFloat(c.key, 42.0f), 42.0f);
        }
        if (isString) EXPECT_EQ(store->GetString(c.key, "default"), std::get<std::string>(c.value));
        else EXPECT_EQ(store->GetString(c.key, "default"), "default");
    }
    EXPECT_TRUE(log.errors().empty());
}

// A key has one value of one type. After SetInt, the float getter must answer the caller's -1 and
// not the earlier 0.5, and the same must hold once the file is read again.
TEST_P(StoreKinds, SettingAnotherTypeReplacesValueAndType) {
    auto store = open();
    store->SetFloat("Vibrate", 0.5f);
    store->SetInt("Vibrate", 1);
    store->SetString("Name", "old");
    store->SetFloat("Name", 2.5f);
    reopen(store);
    EXPECT_EQ(store->GetInt("Vibrate", -1), 1);
    EXPECT_EQ(store->GetFloat("Vibrate", -1.0f), -1.0f);
    EXPECT_EQ(store->GetFloat("Name"), 2.5f);
    EXPECT_EQ(store->GetString("Name", "none"), "none");
}

TEST_P(StoreKinds, DeleteKeyRemovesOnlyThatKey) {
    auto store = open();
    store->SetInt("SetVolume", 1);
    store->SetFloat("SoundVolume", 0.0f);
    store->DeleteKey("SetVolume");
    // Deleting a key that was never set must be harmless to the others.
    store->DeleteKey("NeverSet");
    reopen(store);
    EXPECT_FALSE(store->HasKey("SetVolume"));
    EXPECT_EQ(store->GetInt("SetVolume", 9), 9);
    EXPECT_TRUE(store->HasKey("SoundVolume"));
    // The default differs from the stored 0, so this tells a kept zero from a missing key.
    EXPECT_EQ(store->GetFloat("SoundVolume", 1.0f), 0.0f);
}

// The write after DeleteAll must not be swept away with the rest, which would happen if the two
// reached the file in the other order.
TEST_P(StoreKinds, DeleteAllEmptiesTheStoreAndLaterWritesStay) {
    auto store = open();
    for (const auto& c : kRoundTrips) set(*store, c);
    store->DeleteAll();
    store->SetInt("GUIDESHOW", 1);
    reopen(store);
    for (const auto& c : kRoundTrips) EXPECT_FALSE(store->HasKey(c.key)) << c.key;
    EXPECT_EQ(store->GetInt("GUIDESHOW"), 1);
}

// Keys and values that would change the meaning of SQL text, or match other keys as patterns.
const std::string kTrickyKeys[] = {
    "",
    "'",
    "\"",
    "it's",
    "a'); DROP TABLE prefs; --",
    "; DELETE FROM prefs;",
    "x' OR '1'='1",
    "%",
    "_",
    "*",
    "?1",
    "key\0with nul"s,
    "key",
    "KEY",
    "ключ",
};

// Each value contains its own key, so keys mixed up with one another show as a wrong text, and the
// quotes pass through the value as well. Deleting "%" must take that one key; treated as a LIKE
// pattern it would match all of them.
TEST_P(StoreKinds, KeysAndValuesAreStoredLiterally) {
    auto store = open();
    for (const auto& key : kTrickyKeys) store->SetString(key, "value of " + key);
    store->DeleteKey("%");
    reopen(store);
    for (const auto& key : kTrickyKeys) {
        SCOPED_TRACE(key);
        if (key == "%") EXPECT_FALSE(store->HasKey(key));
        else EXPECT_EQ(store->GetString(key), "value of " + key);
    }
    EXPECT_FALSE(store->HasKey("key\0"s));  // the part before a NUL is another key
    EXPECT_TRUE(log.errors().empty());
}

// A default string_view has a null data pointer, which SQLite's text binding takes as NULL and not
// as empty text. The empty key must still be found, hold an empty string and be deletable.
TEST_P(StoreKinds, AnEmptyViewIsAnEmptyKeyAndValue) {
    auto store = open();
    store->SetString(std::string_view(), std::string_view());
    // This second key shows that deleting the empty key does not clear the store.
    store->SetInt("Other", 1);
    reopen(store);
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetString("", "default"), "");
    store->DeleteKey(std::string_view());
    reopen(store);
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_TRUE(store->HasKey("Other"));
}

// Runs `writes` in a child process on the store at `path`, which kills itself as soon as they
// return.
void writeThenGetKilled(const std::string& path, const std::function<void(PrefsStore&)>& writes) {
    // The ASSERT macros here return from this helper only, so the calling test goes on to its own
    // checks after a failure.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = PrefsStore::open(path);
        // If the store is not on the file, the kill would prove nothing, so the child exits
        // normally and the parent fails the test.
        if (store->path() != path) _exit(1);
        writes(*store);
        // SIGKILL cannot be caught and no destructor runs, so the store gets no chance to save at
        // closing: what the next open finds was written during the calls.
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Status 1 means the store was not on the file, 2 that the child got past its own kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(PrefsDurability, WritesSurviveAKillRightAfterTheCallReturns) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    // The temporary store is closed at the end of this statement, so "Old" is in the file before
    // the child starts and its deletion there can be seen.
    PrefsStore::open(path)->SetInt("Old", 1);

    writeThenGetKilled(path, [](PrefsStore& store) {
        store.SetInt("CurrMenu", 3);
        store.SetFloat("BGMVolume", 0.25f);
        store.DeleteKey("Old");
        store.SetString("LastScene", "Oven");
    });
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->GetInt("CurrMenu"), 3);
    EXPECT_EQ(store->GetFloat("BGMVolume"), 0.25f);
    EXPECT_FALSE(store->HasKey("Old"));
    EXPECT_EQ(store->GetString("LastScene"), "Oven");

    // CurrMenu was just read back as 3, so its absence afterwards comes from the killed child's
    // DeleteAll.
    writeThenGetKilled(path, [](PrefsStore& store) { store.DeleteAll(); });
    EXPECT_FALSE(PrefsStore::open(path)->HasKey("CurrMenu"));
}

}  // namespace
