// The settings store when its file is damaged, unreachable, locked or lost while the game runs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PrefsStore;
using prefs_test::LogCapture;
using prefs_test::readFile;
using prefs_test::ScratchDir;
using prefs_test::warnings;
using prefs_test::writeFile;
namespace fs = std::filesystem;

// A raw SQLite connection to the store's file, as another process would hold it.
class RawConnection {
public:
    // sqlite3_open creates the file when it is missing, so a test can build a whole foreign
    // database starting from an empty folder.
    explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    // ASSERT_EQ returns only from exec: a failed statement marks the test as failed, but the
    // caller still carries on with its next line.
    void exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// The generator restarts from the same seed on each call, so every run sees the same bytes, and
// two calls with the same `n` return identical strings.
std::string randomBytes(size_t n) {
    std::mt19937 rng(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// The files in `dir` named like "<file>.damaged-<stamp>", without their journals.
std::vector<std::string> asideFiles(const ScratchDir& dir, const std::string& file) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // For "prefs.sqlite", a name such as "prefs.sqlite.damaged-X" is kept while
        // "prefs.sqlite.damaged-X-wal" is skipped, so one set-aside store counts once even when
        // its journal moved with it.
        if (name.starts_with(file + ".damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(entry.path().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// A real store with a few pages of values, closed so that everything is in the main file.
void writeRealStore(const std::string& path) {
    auto store = PrefsStore::open(path);
    // 300 values of 50 characters are 15,000 bytes before keys and overhead, enough for the file
    // to lose real content when it is cut in half.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'v'));
}

struct Damage {
    const char* name;
    // Spoils the store at `path` (and may leave other files beside it).
    std::function<void(const std::string& path)> spoil;
};

// Each entry runs as its own test in its own folder. The spoilers that need real content build a
// store first and close it, because only then can the main file be edited as plain bytes.
const Damage kDamages[] = {
    {"RandomBytes", [](const std::string& path) { writeFile(path, randomBytes(5000)); }},
    {"TruncatedToHalf",
     [](const std::string& path) {
         writeRealStore(path);
         // The header on the first page survives, so the file still looks like SQLite but ends
         // before pages it refers to.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const std::string& path) {
         writeRealStore(path);
         // An SQLite header is 100 bytes long, so at 60 bytes not even that is complete.
         fs::resize_file(path, 60);
     }},
    {"SpoiledFreeList",
     [](const std::string& path) {
         // Every value still reads fine; only a whole-file check finds it, before a write would.
         writeRealStore(path);
         // The temporary store closes at the end of this statement, which brings the deletion into
         // the main file before its bytes are read below.
         PrefsStore::open(path)->DeleteAll();  // the pages go to the free list
         std::string bytes = readFile(path);
         // The cast to unsigned matters: a plain char of 0x80 or more could be negative and would
         // spoil the shifted sums below.
         const auto byte = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
         // SQLite stores header numbers with the high byte first: 0x10 0x00 at offsets 16 and 17
         // gives 16 * 256 + 0 = 4096.
         const size_t pageSize = byte(16) << 8 | byte(17);
         // Offsets 32 to 35 hold the number of the first free-list trunk page, or 0 when the list
         // is empty; the check below rejects 0 because there would be nothing to spoil.
         const size_t trunkPage = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
         ASSERT_TRUE(trunkPage > 0 && trunkPage * pageSize <= bytes.size()) << trunkPage;
         // Pages count from 1, so with 4096-byte pages, page 3 starts at 2 * 4096 = 8192. The leaf
         // count is the four bytes at offset 4 of the trunk page, and 0x7f in its high byte makes
         // it over two billion.
         bytes[(trunkPage - 1) * pageSize + 4] = 0x7f;  // its count of leaf pages, far too big
         writeFile(path, bytes);
     }},
    {"TruncatedWithALiveJournal",
     [](const std::string& path) {
         // A store that was killed leaves its latest changes in the journal.
         writeRealStore(path);
         auto store = PrefsStore::open(path);
         store->SetInt("FromTheOldJournal", 1);
         // The copy has to be taken while the store is open: closing the last connection folds the
         // journal into the main file and removes it.
         fs::copy_file(path + "-wal", path + ".keep-wal");
         store.reset();
         fs::resize_file(path, fs::file_size(path) / 2);
         // Putting the journal back after the cut leaves a broken main file beside a journal that
         // still holds FromTheOldJournal.
         fs::rename(path + ".keep-wal", path + "-wal");
     }},
};

// GoogleTest picks this up when it prints the parameter; otherwise it would dump the raw bytes of
// the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStore : public ::testing::TestWithParam<Damage> {};

// The names become part of the test names, where GoogleTest accepts no spaces or punctuation,
// hence the joined words in the table.
INSTANTIATE_TEST_SUITE_P(Prefs, DamagedStore, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedStore, IsSetAsideWithOneWarningAndAFreshStoreTakesItsPlace) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    GetParam().spoil(path);
    // Both snapshots are taken before the store opens, since opening is what moves the files away.
    const std::string damagedBytes = readFile(path);
    const std::string journalBytes = readFile(path + "-wal");

    LogCapture log;
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->path(), path);

    const auto aside = asideFiles(dir, "prefs.sqlite");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == damagedBytes) << "the damaged file is kept as it was";
    // Only a case that leaves a journal has one to compare; TruncatedWithALiveJournal is there for
    // this branch.
    if (!journalBytes.empty()) {
        EXPECT_TRUE(readFile(aside[0] + "-wal") == journalBytes) << "its journal goes with it";
    }
    ASSERT_EQ(warnings(log).size(), 1u);
    EXPECT_NE(warnings(log)[0].find("\"" + path + "\""), std::string::npos) << warnings(log)[0];
    EXPECT_NE(warnings(log)[0].find("\"" + aside[0] + "\""), std::string::npos) << warnings(log)[0];
    EXPECT_TRUE(log.errors().empty());

    EXPECT_FALSE(store->HasKey("key0"));
    // This key would reappear if the old journal were left in place and replayed into the fresh
    // store.
    EXPECT_FALSE(store->HasKey("FromTheOldJournal"));
    EXPECT_EQ(store->GetFloat("BGMVolume", 1.0f), 1.0f);
    store->SetFloat("BGMVolume", 0.5f);
    // Closing first matters: in the assignment below, open() runs before the old store is
    // released, so two stores would otherwise hold the file at once.
    store.reset();

    store = PrefsStore::open(path);
    EXPECT_EQ(store->GetFloat("BGMVolume"), 0.5f);
    EXPECT_FALSE(store->HasKey("FromTheOldJournal"));
    // The same capture is still running, so a count of one shows that reopening the fresh store
    // added no second warning.
    EXPECT_EQ(warnings(log).size(), 1u);
    EXPECT_TRUE(log.errors().empty());
}

TEST(PrefsRecovery, EachDamagedFileKeepsItsOwnAsideName) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    LogCapture log;
    std::vector<std::string> damaged;
    for (const char* prefix : {"first", "second"}) {  // both within the same second
        // The random part is identical both times, so the prefix is what tells the two files
        // apart.
        damaged.push_back(prefix + randomBytes(600));
        writeFile(path, damaged.back());
        PrefsStore::open(path);
    }
    std::vector<std::string> aside;
    for (const auto& file : asideFiles(dir, "prefs.sqlite")) aside.push_back(readFile(file));
    // Sorting by content gives the order of `damaged`, as "first" sorts before "second", whatever
    // the aside names are.
    std::sort(aside.begin(), aside.end());
    EXPECT_TRUE(aside == damaged) << "each damaged file is kept under its own name";
    EXPECT_EQ(warnings(log).size(), 2u);
}

// Another program's SQLite database named as the settings file is never ours to change: it is
// refused with one error line, left byte for byte as it was (nothing beside it either), and the
// settings live in memory.
TEST(PrefsRecovery, AnotherProgramsDatabaseIsLeftAloneAndTheSettingsStayInMemory) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // The cases differ in tables and in stamp, so neither a matching table alone nor the absence
    // of foreign tables is enough for a file to count as ours.
    const Case cases[] = {
        {"a prefs table of another shape", "CREATE TABLE prefs(name TEXT, setting BLOB)"},
        {"other tables", "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1, 'x')"},
        {"our table beside others",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
         "CREATE TABLE notes(body TEXT)"},
        {"our table under another program's stamp",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA application_id=42"},
        {"nothing but another program's stamp", "PRAGMA user_version=7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file("other.db");
        // The temporary connection closes at the end of this line, so the snapshots below show a
        // file at rest.
        RawConnection(path).exec(c.sql);
        const std::string bytes = readFile(path);
        const auto before = prefs_test::listing(dir.path());

        LogCapture log;
        auto store = PrefsStore::open(path);
        // An empty path is how the store reports that it has no file behind it.
        EXPECT_EQ(store->path(), "");
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("\"" + path + "\" holds another program's database"), std::string::npos)
            << log.errors()[0];
        EXPECT_TRUE(warnings(log).empty());
        store->SetFloat("BGMVolume", 0);
        EXPECT_EQ(store->GetFloat("BGMVolume", 1), 0);
        store.reset();
        // Counted after the store is closed and over all levels: neither the change in memory nor
        // the close may log anything more.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(readFile(path) == bytes) << "the file is unchanged";
        EXPECT_EQ(prefs_test::listing(dir.path()), before);
    }
}

// What is ours opens: a new or empty file, a store an earlier version made (its table, no stamp)
// and one whose stamp a kill cut in half (the id written, not yet the version).
TEST(PrefsRecovery, AnEmptyFileOrAnEarlierVersionsStoreIsOurs) {
    const std::string table =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES('CurrMenu', 'int', 2);";
    struct Case {
        const char* name;
        std::string sql;  // empty: an empty file
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"an earlier version's store", table},
        {"a stamp cut in half", table + "PRAGMA application_id=1129008208"},  // the store's id, "CKLP"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool earlier = !c.sql.empty();
        ScratchDir dir;
        const std::string path = dir.file("prefs.sqlite");
        if (earlier) {
            RawConnection(path).exec(c.sql.c_str());
        } else {
            writeFile(path, "");
        }
        LogCapture log;
        // The store closes again at the end of this statement, so the reads below come from the
        // file and not from memory.
        PrefsStore::open(path)->SetFloat("BGMVolume", 0);
        auto again = PrefsStore::open(path);
        EXPECT_EQ(again->path(), path);
        EXPECT_EQ(again->GetInt("CurrMenu"), earlier ? 2 : 0);
        EXPECT_EQ(again->GetFloat("BGMVolume", 1), 0);
        // The message is evaluated only when the check fails, so lines()[0] is never taken from an
        // empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
}

struct Unreachable {
    const char* name;
    // Makes a path at which no store can be created, inside `dir`.
    std::function<std::string(const ScratchDir& dir)> make;
};

const Unreachable kUnreachable[] = {
    {"UnderARegularFile",
     [](const ScratchDir& dir) {
         // A regular file stands where a parent folder is needed, so the folders below it cannot
         // be created.
         writeFile(dir.file("notAFolder"), "x");
         return dir.file("notAFolder/cookling/prefs.sqlite");
     }},
    {"AFolderInItsPlace",
     [](const ScratchDir& dir) {
         fs::create_directories(dir.file("prefs.sqlite/inside"));
         return dir.file("prefs.sqlite");
     }},
    // Opening a FIFO waits for a writer that never comes.
    {"AFifoInItsPlace",
     [](const ScratchDir& dir) {
         const std::string path = dir.file("prefs.sqlite");
         // The owner may read and write the FIFO, so its kind is the obstacle, not its
         // permissions.
         EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
         return path;
     }},
};

void PrintTo(const Unreachable& unreachable, std::ostream* out) { *out << unreachable.name; }

class UnreachableStore : public ::testing::TestWithParam<Unreachable> {};

INSTANTIATE_TEST_SUITE_P(Prefs, UnreachableStore, ::testing::ValuesIn(kUnreachable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnreachableStore, RunsInMemoryWithOneErrorAndMovesNothing) {
    ScratchDir dir;
    const std::string path = GetParam().make(dir);
    LogCapture log;
    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->path(), "");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("\"" + path + "\""), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(warnings(log).empty());
    EXPECT_TRUE(asideFiles(dir, fs::path(path).filename().string()).empty());

    // The memory-only store must still behave like a store: set, clear and set again, without a
    // further error line.
    store->SetInt("Vibrate", 0);
    store->DeleteAll();
    store->SetString("Name", "chef");
    EXPECT_EQ(store->GetString("Name"), "chef");
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(PrefsRecovery, AHealthyFileLockedByAnotherProcessIsReadAndLeftAlone) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    PrefsStore::open(path)->SetInt("CurrMenu", 4);
    LogCapture log;
    {
        RawConnection other(path);
        // With a write-ahead journal, BEGIN EXCLUSIVE alone would still let others read. The
        // locking mode, set before the lock is taken, shuts out readers too.
        other.exec("PRAGMA locking_mode=EXCLUSIVE");
        other.exec("BEGIN EXCLUSIVE");
        auto store = PrefsStore::open(path);
        EXPECT_EQ(store->path(), "");
        EXPECT_EQ(store->GetInt("CurrMenu"), 4);
        // This change lives in memory only: the last line of the test still finds 4 in the file.
        store->SetInt("CurrMenu", 1);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(asideFiles(dir, "prefs.sqlite").empty());
    EXPECT_EQ(PrefsStore::open(path)->GetInt("CurrMenu"), 4);
}

TEST(PrefsRecovery, WritesThatFailWhileLockedAreKeptAndSavedOnceTheFileIsFree) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    auto store = PrefsStore::open(path);
    store->SetInt("ShopCount", 1);
    store->SetInt("Gone", 1);
    LogCapture log;
    {
        RawConnection other(path);
        // Unlike the exclusive lock in the test above, this one blocks writers while readers carry
        // on.
        other.exec("BEGIN IMMEDIATE");  // holds the write lock
        store->SetInt("ShopCount", 2);
        store->DeleteKey("Gone");
        store->SetFloat("SFXVOL", 0.5f);
        EXPECT_EQ(store->GetInt("ShopCount"), 2);
        EXPECT_FALSE(store->HasKey("Gone"));
        ASSERT_EQ(log.errors().size(), 1u) << "one line for a run of failed writes";
        EXPECT_NE(log.errors()[0].find("\"" + path + "\""), std::string::npos) << log.errors()[0];
        other.exec("ROLLBACK");
    }
    // ShopCount and Gone are not touched again, yet the reopened file must show their changes too:
    // the store has to remember everything that failed, not just the key being written now.
    store->SetFloat("SFXVOL", 0.5f);  // unchanged in memory, yet the file still lacks it
    store.reset();

    store = PrefsStore::open(path);
    EXPECT_EQ(store->GetInt("ShopCount"), 2);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetFloat("SFXVOL"), 0.5f);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(PrefsRecovery, AFileDeletedWhileRunningIsReportedOnceAndValuesStayInMemory) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    auto store = PrefsStore::open(path);
    store->SetInt("MiniTutor", 1);
    // On POSIX systems an open file keeps working after its name is removed, so writes could
    // succeed into a file nobody can open again; the store has to notice the loss itself.
    fs::remove(path);

    LogCapture log;
    store->SetInt("MiniTutor", 0);
    store->SetFloat("MUSICVOL", 0.25f);
    store->DeleteAll();
    store->SetFloat("MUSICVOL", 0.75f);
    EXPECT_EQ(store->GetFloat("MUSICVOL"), 0.75f);
    EXPECT_FALSE(store->HasKey("MiniTutor"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("\"" + path + "\""), std::string::npos) << log.errors()[0];
}

TEST(PrefsRecovery, APathThatLooksLikeAUriIsAPlainFileName) {
    ScratchDir dir;
    const fs::path before = fs::current_path();
    // The name has to begin with "file:" to look like a URI, so it must be relative, and the
    // working folder is switched to keep the file inside the scratch folder.
    fs::current_path(dir.path());
    // Read as a URI, this would ask SQLite for a database in memory: nothing would reach the disk
    // and the second open would not find the 2.
    const std::string name = "file:prefs.sqlite?mode=memory";
    PrefsStore::open(name)->SetInt("CurrMenu", 2);
    const int reread = PrefsStore::open(name)->GetInt("CurrMenu");
    const bool onDisk = fs::exists(dir.file(name));
    // The working folder belongs to the whole process, so it is restored before the checks and
    // before the scratch folder goes away.
    fs::current_path(before);
    EXPECT_EQ(reread, 2);
    EXPECT_TRUE(onDisk);
}

}  // namespace
