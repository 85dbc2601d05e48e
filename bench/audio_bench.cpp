// The sound's share of start-up and play. A scene names every clip it may play; loading it reads
// their headers only (before, every clip was rendered at the load: ~0.2 s and 72 MB). A track is
// rendered when it first plays (media_bench: about 0.1 s a track) or read back from the disk cache
// by a later run; the device's thread mixes a buffer of voices from the clips' own samples
// (goal: a small share of the 23 ms a 1024-frame buffer lasts). Music held while a dish plays:
// the dish's track and the front-end theme, at most (goal: the whole dish <= 48 MB).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/assets.h"
#include "engine/core/disk_cache.h"
#include "engine/files/files.h"
#include "engine/media/clip.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> soundFiles() {
    std::vector<std::string> out;
    for (const char* dir : {"sounds", "music"})
        for (const auto& e : fs::directory_iterator(fs::path(COOKLING_ASSETS_DIR) / dir))
            if (e.path().extension() == ".sfx" || e.path().extension() == ".score")
                out.push_back(std::string(dir) + "/" + e.path().filename().string());
    return out;
}

void BM_SceneClipHeaders(benchmark::State& state) {
    const auto files = soundFiles();
    for (auto _ : state) {
        engine::Assets assets(COOKLING_ASSETS_DIR);
        for (const auto& f : files) benchmark::DoNotOptimize(assets.clip(f)->length());
    }
    state.counters["clips"] = double(files.size());
}
BENCHMARK(BM_SceneClipHeaders)->Unit(benchmark::kMillisecond);

// A track made in a new run: Arg(0) rendered (no cache), Arg(1) read back from a warm disk cache.
void BM_TrackFirstPlay(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("cookling-audio-bench-" + std::to_string(::getpid()));
    engine::DiskCache::use(state.range(0) ? std::make_shared<engine::DiskCache>(folder.string()) : nullptr);
    if (state.range(0)) engine::Assets(COOKLING_ASSETS_DIR).clip("music/track0.score")->load();  // warm it
    for (auto _ : state) {
        engine::Assets assets(COOKLING_ASSETS_DIR);
        benchmark::DoNotOptimize(assets.clip("music/track0.score")->load());
    }
    engine::DiskCache::use(nullptr);
    fs::remove_all(folder);
}
BENCHMARK(BM_TrackFirstPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Where there are no threads (a browser) a track is made a piece at a time between frames: the
// worst piece over every track is what a frame may have to carry (a frame at 60 Hz has 16.7 ms).
void BM_TrackWorstPiece(benchmark::State& state) {
    double worst = 0;
    int pieces = 0;
    for (auto _ : state) {
        for (const auto& f : soundFiles()) {
            if (fs::path(f).extension() != ".score") continue;
            engine::media::PcmSteps steps = engine::media::renderRecipeInSteps(
                engine::files::readOrThrow(std::string(COOKLING_ASSETS_DIR) + "/" + f), f);
            for (bool done = false; !done; ++pieces) {
                const auto start = std::chrono::steady_clock::now();
                done = steps.step();
                worst = std::max(
                    worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        }
    }
    state.counters["worst_piece_ms"] = worst;
    state.counters["pieces"] = double(pieces) / double(state.iterations());
}
BENCHMARK(BM_TrackWorstPiece)->Iterations(3)->Unit(benchmark::kMillisecond);

// One device buffer: the music and four effects over it, as a busy cooking step sounds.
void BM_MixBuffer(benchmark::State& state) {
    engine::Assets assets(COOKLING_ASSETS_DIR);
    std::vector<engine::Voice> voices{{1, assets.clip("music/track0.score"), 0, 0.7f, true, false}};
    uint64_t id = 2;
    for (const char* f : {"sounds/sizzle.sfx", "sounds/drop.sfx", "sounds/pop.sfx", "sounds/sparkle.sfx"})
        voices.push_back({id++, assets.clip(f), 0, 1.0f, true, false});
    for (const auto& v : voices) v.clip->load();
    engine::Mixer mixer;
    mixer.mirror(voices);
    std::vector<int16_t> buffer(1024 * 2);
    for (auto _ : state) {
        mixer.mix(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["budget_ms"] = 1024 / 44.1;
}
BENCHMARK(BM_MixBuffer)->Unit(benchmark::kMicrosecond);

// The music a dish holds at most (its own track and the front-end theme), against all seven.
void BM_MusicHeld(benchmark::State& state) {
    engine::Assets assets(COOKLING_ASSETS_DIR);
    auto bytes = [&](int track) {
        auto clip = assets.clip("music/track" + std::to_string(track) + ".score");
        return double(clip->frames) * clip->channels * sizeof(int16_t) / (1 << 20);
    };
    double most = 0, all = 0;
    for (auto _ : state) {
        most = all = 0;
        for (int t = 0; t < 7; ++t) {
            all += bytes(t);
            if (t != 5) most = std::max(most, bytes(t) + bytes(5));
        }
    }
    state.counters["held_MB"] = most;
    state.counters["all_tracks_MB"] = all;
}
BENCHMARK(BM_MusicHeld)->Iterations(1);

}  // namespace
