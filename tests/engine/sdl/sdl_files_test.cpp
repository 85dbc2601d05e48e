// Game data read through SDL: whole files, from worker threads too (the sprite rasters and the
// sounds are read there), leaving nothing of SDL's behind in those threads.
#include "engine/backend/sdl/sdl_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/testkit/testkit.h"

namespace {

TEST(SdlFileSource, ReadsWholeFilesOnWorkerThreads) {
    testkit::TempDir dir;
    const std::string file = (dir.path() / "data.bin").string();
    std::string bytes;
    // The pattern repeats every 251 bytes. A block of power-of-two size is no multiple of that, so
    // one dropped, repeated or swapped with its neighbour shows up in the comparison below.
    for (int i = 0; i < 200000; ++i) bytes += char(i * 7 % 251);  // more than one read's buffer
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // thread opens it.
    std::ofstream(file, std::ios::binary) << bytes;

    const engine::sdl::SdlFileSource source;
    std::vector<std::thread> workers;
    // Sized before the threads start. Each thread writes its own element, so no lock is needed,
    // but nothing may resize the vector or read it before the joins.
    std::vector<engine::files::Contents> got(4);
    for (size_t t = 0; t < got.size(); ++t)
        workers.emplace_back([&, t] { got[t] = engine::files::readAll(source, file); });
    for (auto& w : workers) w.join();
    for (const auto& c : got) {
        EXPECT_EQ(c.status, engine::files::Contents::Status::Ok);
        // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 200000
        // bytes.
        EXPECT_TRUE(c.bytes == bytes);
    }
    EXPECT_EQ(engine::files::readAll(source, file + ".gone").status, engine::files::Contents::Status::CannotOpen);
}

TEST(SdlFileSource, ReadsAndFailsLikeTheStandardSource) {
    namespace files = engine::files;
    using Status = files::Contents::Status;
    testkit::TempDir dir;
    const std::string file = dir.file("scene.json", "{}");
    const engine::sdl::SdlFileSource sdl;
    const struct {
        std::string path;
        files::Kind kind;
        Status status;
    } cases[] = {
        {file, files::Kind::File, Status::Ok},
        {dir.path("none.json"), files::Kind::Missing, Status::CannotOpen},
        {dir.path().string(), files::Kind::Folder, Status::CannotRead},  // and no folder-sized buffer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdl.kind(c.path), c.kind) << c.path;
        const files::Contents read = files::readAll(sdl, c.path);
        EXPECT_EQ(read.status, c.status) << c.path;
        EXPECT_EQ(read.status, files::readAll(files::standardSource(), c.path).status) << c.path;
    }
    // The size is known on opening, before anything is read: two bytes for "{}".
    EXPECT_EQ(sdl.open(file)->size(), 2u);
}

}  // namespace
