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
    for (int i = 0; i < 200000; ++i) bytes += char(i * 7 % 251);  // more than one read's buffer
    std::ofstream(file, std::ios::binary) << bytes;

    const engine::sdl::SdlFileSource source;
    std::vector<std::thread> workers;
    std::vector<engine::files::Contents> got(4);
    for (size_t t = 0; t < got.size(); ++t)
        workers.emplace_back([&, t] { got[t] = engine::files::readAll(source, file); });
    for (auto& w : workers) w.join();
    for (const auto& c : got) {
        EXPECT_EQ(c.status, engine::files::Contents::Status::Ok);
        EXPECT_TRUE(c.bytes == bytes);
    }
    EXPECT_EQ(engine::files::readAll(source, file + ".gone").status, engine::files::Contents::Status::CannotOpen);
}

}  // namespace
