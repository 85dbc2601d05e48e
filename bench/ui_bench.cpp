// UI walker costs: building a frame's draw list, and one pointer hit test, over 500 images in
// nested fade groups.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/setup/register_engine.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_hit.h"

namespace {

// 10 panels with a fade group each, holding 49 images apiece (500 images with the panels' own).
std::string scene() {
    // The string is put together by hand, so the commas between siblings come from the p ? "," and
    // i ? "," tests, which leave them out before the first element.
    std::string panels;
    for (int p = 0; p < 10; ++p) {
        std::string items;
        // Images step 7 units in x, from -170 to 166, but are 60 wide, so neighbours overlap. The
        // rows run from 0 to 120 in y, and the angles from 0 to 29 degrees.
        for (int i = 0; i < 49; ++i)
            items += std::string(i ? "," : "") + R"({"name": "I", "rect": {"anchoredPosition": [)" +
                     std::to_string(i * 7 - 170) + ", " + std::to_string((i % 7) * 20) +
                     R"(], "sizeDelta": [60, 60]}, "transform": {"rotation": [0, 0, )" + std::to_string(i % 30) +
                     R"(]}, "components": [{"type": "Image", "color": [1, 0.5, 0.5, 0.9]}]})";
        panels +=
            std::string(p ? "," : "") + R"({"name": "P", "rect": {"anchoredPosition": [)" +
            std::to_string(p * 150 - 700) +
            R"(, 0], "sizeDelta": [400, 400]}, "components": [{"type": "Image"}, {"type": "CanvasGroup", "alpha": 0.8}],
                     "children": [)" +
            items + "]}";
    }
    return R"({"objects": [{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                           {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           panels + "]}]}";
}

// Registration comes before the load because the scene text names its components by type string. A
// benchmark function builds its own UiWorld, so this setup runs again each time the library calls
// one.
struct UiWorld {
    UiWorld() {
        engine::log::setConsole(false);
        engine::registerEngineClasses();
        world.scenes().addSceneSource("Bench", scene());
        world.scenes().loadSceneNow("Bench");
    }
    engine::World world;
};

// The world and the list are made before the timed loop, so loading is not measured. The counter
// is read after the loop and shows the list as the last iteration left it.
void BM_BuildDrawList500Images(benchmark::State& state) {
    UiWorld ui;
    engine::DrawList list;
    for (auto _ : state) {
        engine::buildDrawList(ui.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildDrawList500Images)->Unit(benchmark::kMicrosecond);

// Each iteration tests the same point, and passing the result to DoNotOptimize keeps the compiler
// from dropping the call.
void BM_HitTest500Images(benchmark::State& state) {
    UiWorld ui;
    for (auto _ : state) benchmark::DoNotOptimize(engine::raycastUi(ui.world, {300, 700}));
}
BENCHMARK(BM_HitTest500Images)->Unit(benchmark::kMicrosecond);

}  // namespace
