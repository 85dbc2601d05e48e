#include <gtest/gtest.h>

#include <map>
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
        EXPECT_EQ(files::exists(c.path), c.kind != files::Kind::Missing) << c.path;
    }
}

TEST(Files, ReadsWholeFilesHeadsAndSizes) {
    testkit::TempDir dir;
    std::string big(200000, 'x');  // longer than one read buffer
    big[123456] = '\0';
    const std::string file = dir.file("big.bin", big);
    const files::Contents all = files::readAll(file);
    ASSERT_TRUE(all);
    EXPECT_TRUE(all.bytes == big);
    EXPECT_EQ(files::size(file), big.size());
    EXPECT_EQ(files::readHead(file, 4), "xxxx");
    EXPECT_EQ(files::readHead(dir.file("short", "ab"), 24), "ab");

    EXPECT_EQ(files::readAll(dir.path("none")).status, Status::CannotOpen);
    EXPECT_FALSE(files::readHead(dir.path("none"), 4));
    EXPECT_FALSE(files::size(dir.path("none")));
}

TEST(Files, TooLargeStopsJustPastTheLimit) {
    testkit::TempDir dir;
    const std::string file = dir.file("f", std::string(100, 'y'));
    EXPECT_TRUE(files::readAll(file, 100));
    const files::Contents over = files::readAll(file, 99);
    EXPECT_EQ(over.status, Status::TooLarge);
    EXPECT_EQ(over.bytes.size(), 100u);
}

// A source of files held in memory, as a phone's app package stands in for a folder.
class MemorySource : public files::Source {
public:
    std::map<std::string, std::string> files;
    files::Kind kind(const std::string& path) const override {
        return files.count(path) ? files::Kind::File : files::Kind::Missing;
    }
    std::unique_ptr<files::Reader> open(const std::string& path) const override {
        auto it = files.find(path);
        if (it == files.end()) return nullptr;
        struct R : files::Reader {
            std::string text;
            std::size_t at = 0;
            std::optional<std::size_t> read(char* into, std::size_t n) override {
                n = std::min(n, text.size() - at);
                text.copy(into, n, at);
                at += n;
                return n;
            }
            std::optional<std::uint64_t> size() override { return std::nullopt; }  // a stream that cannot tell
        };
        auto r = std::make_unique<R>();
        r->text = it->second;
        return r;
    }
};

TEST(Files, InstalledSourceServesEveryReadUntilRemoved) {
    testkit::TempDir dir;
    const std::string onDisk = dir.file("disk.json", "disk");
    auto memory = std::make_shared<MemorySource>();
    memory->files["scenes/Home.json"] = "packed";
    files::install(memory);
    EXPECT_EQ(files::readAll("scenes/Home.json").bytes, "packed");
    EXPECT_EQ(files::readHead("scenes/Home.json", 3), "pac");
    EXPECT_TRUE(files::exists("scenes/Home.json"));
    EXPECT_FALSE(files::exists(onDisk)) << "reads go to the installed source only";
    EXPECT_FALSE(files::size("scenes/Home.json")) << "the source cannot tell";
    EXPECT_EQ(files::readAll(files::standardSource(), onDisk).bytes, "disk");
    files::install(nullptr);
    EXPECT_EQ(files::readAll(onDisk).bytes, "disk");
    EXPECT_FALSE(files::exists("scenes/Home.json"));
}

}  // namespace
