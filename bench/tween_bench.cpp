// One frame of tween updates: 50 running tweens on a scene of 500 objects (goal: well under 10 µs).
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace {

namespace tween = engine::tween;
using engine::Vec3;

void BM_TweenFrame(benchmark::State& state) {
    engine::log::setConsole(false);
    engine::World::Options options;
    options.fixedStep = 1.0f / 60;
    engine::World world(options);

    // 25 groups of 20: tweened objects sit under a moved, scaled parent, as items on a panel do.
    std::vector<engine::ObjectRef> objects;
    for (int g = 0; g < 25; ++g) {
        engine::ObjectRef group = world.createObject("Group");
        group->transform().setPosition({float(g), 1, 0});
        group->transform().setLocalScale({0.5f, 0.5f, 1});
        objects.push_back(group);
        for (int i = 0; i < 19; ++i) objects.push_back(world.createObject("Item", group));
    }
    // Every tenth object runs a looping tween (half moves, half pulses) that never ends.
    for (size_t i = 0; i < objects.size(); i += 10) {
        const float time = 0.5f + float(i % 7) * 0.1f;
        if ((i / 10) % 2 == 0)
            tween::MoveTo(objects[i], {{"position", Vec3{3, 2, 0}},
                                       {"easeType", tween::EaseType::linear},
                                       {"loopType", tween::LoopType::loop},
                                       {"time", time}});
        else
            tween::ScaleTo(objects[i], {{"scale", Vec3{1.2f, 1.2f, 1}},
                                        {"easeType", tween::EaseType::spring},
                                        {"loopType", tween::LoopType::pingPong},
                                        {"time", time}});
    }
    auto& system = world.system<tween::TweenSystem>();
    if (system.size() != 50) state.SkipWithError("expected 50 running tweens");

    for (auto _ : state) system.update(1.0f / 60);
    state.counters["tweens"] = system.size();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
