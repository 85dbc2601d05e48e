// The framework bootstrap: seven factories, each walking the whole class registry, and the
// services they create. Goal: the whole bootstrap within 100 us.
#include <benchmark/benchmark.h>

#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace {

// Stands in for the rest of a program's classes, which every factory walk passes over.
struct OtherClass {
    static constexpr std::string_view FullName = "Game.OtherClass";
};

void BM_Bootstrap(benchmark::State& state) {
    engine::log::setConsole(false);
    engine::PlayerPrefs::use(engine::PrefsStore::inMemory());
    auto world = std::make_unique<engine::World>();
    engine::ClassRegistry registry;
    Orvane::LoadFrameworkModules(registry);
    registry.load("Game", [&](engine::ModuleBuilder& m) {
        for (int64_t i = 0; i < state.range(0); ++i) m.add<OtherClass>().constructor<>();
    });
    for (auto _ : state) {
        Orvane::FrameworkServices services = Orvane::Bootstrap(registry);
        benchmark::DoNotOptimize(services);
        state.PauseTiming();
        services = {};
        // A fresh world for the next round; stepping this one would start the session object,
        // which reaches for the process-wide framework.
        world.reset();
        world = std::make_unique<engine::World>();
        engine::log::clearHistory();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Bootstrap)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
