/*
 * Tries engine::files on real files in a temporary folder, then on a memory source installed for
 * one scope. Each test builds its own TempDir, so no test relies on files another one made.
 * Failures are read from the result, as a status or an empty answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/files.h"
#include "tests/testkit/testkit.h"

namespace {

namespace files = engine::files;
using Status = files::Contents::Status;

TEST(Files, KindOfEachSortOfPath) {
    testkit::TempDir dir;
    const std::string file = dir.file("a.json", "{}");
    const struct {
        std::string path;
        files::Kind kind;
    } cases[] = {
        {file, files::Kind::File},
        {dir.path().string(), files::Kind::Folder},
        {dir.path("none.json"), files::Kind::Missing},
        {"/dev/null", files::Kind::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::kind(c.path), c.kind) << c.path;
        // Whatever is not Missing exists, so the folder and the device count as well as the file.
        EXPECT_EQ(files::exists(c.path), c.kind != files::Kind::Missing) << c.path;
    }
}

TEST(Files, ReadsWholeFilesHeadsAndSizes) {
    testkit::TempDir dir;
    std::string big(200000, 'x');  // longer than one read buffer
    // A zero byte inside shows that content goes by length and does not end there like a C string.
    big[123456] = '\0';
    const std::string file = dir.file("big.bin", big);
    const files::Contents all = files::readAll(file);
    ASSERT_TRUE(all);
    EXPECT_TRUE(all.bytes == big);
    EXPECT_EQ(files::size(file), big.size());
    EXPECT_EQ(files::readHead(file, 4), "xxxx");
    EXPECT_EQ(files::readHead(dir.file("short", "ab"), 24), "ab");

    EXPECT_EQ(files::readAll(dir.path("none")).status, Status::CannotOpen);
    EXPECT_EQ(files::readAll(dir.path().string()).status, Status::CannotRead) << "a folder claims any size";
    EXPECT_FALSE(files::readHead(dir.path("none"), 4));
    EXPECT_FALSE(files::size(dir.path("none")));
}

TEST(Files, TooLargeStopsJustPastTheLimit) {
    testkit::TempDir dir;
    const std::string file = dir.file("f", std::string(100, 'y'));
    EXPECT_TRUE(files::readAll(file, 100));
    // The bytes already read stay in the result: 99 allowed plus the one that proves the file too
    // long.
    const files::Contents over = files::readAll(file, 99);
    EXPECT_EQ(over.status, Status::TooLarge);
    EXPECT_EQ(over.bytes.size(), 100u);
}

TEST(Files, InstalledSourceServesEveryReadUntilRemoved) {
    testkit::TempDir dir;
    const std::string onDisk = dir.file("disk.json", "disk");
    {
        // Stands in for the disk until the inner block ends, which is why the last two checks lie
        // outside it.
        testkit::MemoryFiles memory;
        memory.add("scenes/Home.json", "packed");
        EXPECT_EQ(files::readAll("scenes/Home.json").bytes, "packed");
        EXPECT_EQ(files::readHead("scenes/Home.json", 3), "pac");
        EXPECT_TRUE(files::exists("scenes/Home.json"));
        EXPECT_FALSE(files::exists(onDisk)) << "reads go to the installed source only";
        EXPECT_FALSE(files::size("scenes/Home.json")) << "the source cannot tell";
        EXPECT_EQ(files::readAll(files::standardSource(), onDisk).bytes, "disk");
    }
    EXPECT_EQ(files::readAll(onDisk).bytes, "disk");
    EXPECT_FALSE(files::exists("scenes/Home.json"));
}

}  // namespace
