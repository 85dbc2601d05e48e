// Rendering cost of the synthesised sounds: a clip is made on its own thread when it first plays
// (audio_bench has the rest of the sound's share), and a music track (a minute or a little more)
// should render in well under 200 ms, so it starts within a few frames of being asked for; the
// web build renders on the main thread in slices, so this is also the frames' share it takes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/media/effect.h"
#include "engine/media/loudness.h"
#include "engine/media/score.h"

namespace {

std::string readAsset(const std::string& relative) {
    std::ifstream in(std::string(COOKLING_ASSETS_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void renderTrack(benchmark::State& state, const char* file) {
    const std::string score = readAsset(file);
    double seconds = 0;
    for (auto _ : state) {
        auto pcm = engine::media::renderScore(score, file);
        seconds = pcm.seconds();
        benchmark::DoNotOptimize(pcm.samples.data());
    }
    state.counters["track_s"] = seconds;
}
BENCHMARK_CAPTURE(renderTrack, track0, "music/track0.score")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, track1, "music/track1.score")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, track2, "music/track2.score")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, track3, "music/track3.score")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, track4, "music/track4.score")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, track5, "music/track5.score")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderTrack, track6, "music/track6.score")->Unit(benchmark::kMillisecond);

void renderEffect(benchmark::State& state, const char* file) {
    const std::string recipe = readAsset(file);
    for (auto _ : state) {
        auto pcm = engine::media::synthesizeEffect(recipe, file);
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
BENCHMARK_CAPTURE(renderEffect, click, "sounds/click.sfx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderEffect, sizzle, "sounds/sizzle.sfx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderEffect, level_finish, "sounds/level_finish.sfx")->Unit(benchmark::kMillisecond);

// Measuring a track's loudness is part of rendering it (the level is set by it).
void measureTrack(benchmark::State& state) {
    const auto pcm = engine::media::renderScore(readAsset("music/track0.score"), "track0.score");
    for (auto _ : state) benchmark::DoNotOptimize(engine::media::loudness(pcm));
    state.counters["track_s"] = pcm.seconds();
}
BENCHMARK(measureTrack)->Unit(benchmark::kMillisecond);

}  // namespace
