// The settings store: a durable write to the file store (goal: at most 2 ms) and a read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a scratch folder that is removed afterwards.
struct ScratchStore {
    ScratchStore() {
        std::string pattern = (fs::temp_directory_path() / "cookling-prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        store = engine::PrefsStore::open((dir / "prefs.sqlite").string());
        for (const char* key : {"BGMVolume", "SoundVolume", "MUSICVOL", "SFXVOL"}) store->SetFloat(key, 1.0f);
        for (const char* key : {"SetVolume", "Vibrate", "MiniTutor", "CurrMenu", "GUIDESHOW", "ShopCount"})
            store->SetInt(key, 1);
    }
    ~ScratchStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<engine::PrefsStore> store;
};

// Time until the value is on disk: wall-clock, since the call mostly waits for the disk.
void BM_DurableSetFloat(benchmark::State& state) {
    ScratchStore s;
    int i = 0;
    for (auto _ : state) s.store->SetFloat("BGMVolume", (++i & 1) ? 0.25f : 0.75f);  // a change each time
}
BENCHMARK(BM_DurableSetFloat)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_GetFloat(benchmark::State& state) {
    ScratchStore s;
    for (auto _ : state) benchmark::DoNotOptimize(s.store->GetFloat("SoundVolume", 1.0f));
}
BENCHMARK(BM_GetFloat);

}  // namespace
