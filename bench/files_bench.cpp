// Reading game data and the disk cache: a scene file read whole through the standard library's
// source and through SDL_RWops (the phone's way), and a disk cache entry (a sprite raster, a
// rendered clip) written and read back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/sdl_files.h"
#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/files/files.h"

namespace {

const std::string kScene = COOKLING_ASSETS_DIR "/scenes/ItalienPastaStep1.json";  // the largest scene

void readScene(benchmark::State& state, const engine::files::Source& source) {
    for (auto _ : state) {
        engine::files::Contents c = engine::files::readAll(source, kScene);
        benchmark::DoNotOptimize(c.bytes.data());
    }
}
void BM_ReadSceneStandard(benchmark::State& state) { readScene(state, engine::files::standardSource()); }
void BM_ReadSceneSdl(benchmark::State& state) { readScene(state, engine::sdl::SdlFileSource()); }
BENCHMARK(BM_ReadSceneStandard);
BENCHMARK(BM_ReadSceneSdl);

struct CacheFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cookling-bench-cache-" + std::to_string(::getpid()));
    ~CacheFolder() { std::filesystem::remove_all(path); }
};

// Entry sizes: a small raster (64 x 64 RGBA) and a second of stereo sound (about 170 KiB).
void BM_DiskCachePut(benchmark::State& state) {
    engine::log::setConsole(false);
    CacheFolder folder;
    engine::DiskCache cache(folder.path.string());
    const std::string bytes(size_t(state.range(0)), 'r');
    for (auto _ : state) cache.put("raster", "sprites/pan.svg 512x512", bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
void BM_DiskCacheGet(benchmark::State& state) {
    engine::log::setConsole(false);
    CacheFolder folder;
    engine::DiskCache cache(folder.path.string());
    cache.put("clip", "music/home.score r3", std::string(size_t(state.range(0)), 'c'));
    for (auto _ : state) benchmark::DoNotOptimize(cache.get("clip", "music/home.score r3"));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DiskCachePut)->Arg(16 << 10)->Arg(176400);
BENCHMARK(BM_DiskCacheGet)->Arg(16 << 10)->Arg(176400);

}  // namespace
