// A whole dish's run as `cookling --headless --autoplay --dish N` plays it (fixed 1/60 s step, nothing
// drawn): frames simulated per second of wall time, from the first scene load (which renders the
// music and effects of the audio player) to the autoplay's return to the menu. Goal: at least
// 20,000 frames a second, and a peak resident size of at most 150 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "adsdk/ad_view.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/setup/register_engine.h"
#include "game/autoplay/autoplay.h"
#include "game/menus/dish_list.h"
#include "game/register_game.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace {

struct Setup {
    Setup() {
        engine::log::setConsole(false);
        engine::registerEngineClasses();
        adsdk::registerAdsdkClasses();
        registerGameClasses();
        Orvane::LoadFrameworkModules();  // the recipe book's cook button goes through the framework
    }
};
const Setup setup;

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// One run of the dish from the home screen back to the menu; returns the frames it took. Without
// countStartUp the first scene load is left out of the timing.
long dishRun(benchmark::State& state, bool countStartUp) {
    engine::PlayerPrefs::use(engine::PrefsStore::inMemory());
    engine::World::Options o;
    o.dataDir = COOKLING_ASSETS_DIR;
    o.fixedStep = 1.0f / 60;
    engine::World world(o);
    if (!countStartUp) state.PauseTiming();
    world.scenes().loadSceneNow("Home");
    if (!countStartUp) state.ResumeTiming();
    autoplay::Options options;
    options.dish = int(state.range(0));
    autoplay::Autoplay play(world, options);
    long frames = 0;
    while (play.beforeFrame() == autoplay::Autoplay::State::Running && frames < 60 * 300) {
        world.step();
        ++frames;
    }
    if (play.state() != autoplay::Autoplay::State::Finished) state.SkipWithError(play.message().c_str());
    return frames;
}

void run(benchmark::State& state, bool countStartUp) {
    long frames = 0;
    for (auto _ : state) frames += dishRun(state, countStartUp);
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytes();
}

// The whole run, start-up included: what `cookling --headless --autoplay` costs.
void BM_DishAutoplay(benchmark::State& state) { run(state, true); }
// The same run without the first scene load: the frames themselves (with the later scene loads).
void BM_DishAutoplayFramesOnly(benchmark::State& state) { run(state, false); }

}  // namespace

// Every dish of the game's dish list (assets/dishes.json), by number; the rates are per second of
// wall time.
void everyDish(benchmark::internal::Benchmark* b) {
    engine::World::Options o;
    o.dataDir = COOKLING_ASSETS_DIR;
    engine::World world(o);
    for (int dish = 0; dish < dishList(world).count(); ++dish) b->Arg(dish);
}
BENCHMARK(BM_DishAutoplay)->ArgName("dish")->Apply(everyDish)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DishAutoplayFramesOnly)->ArgName("dish")->Apply(everyDish)->UseRealTime()->Unit(benchmark::kMillisecond);
