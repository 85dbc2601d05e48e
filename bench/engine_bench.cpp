// Engine core: building a 500-object scene from JSON, its heap cost, tearing down many roots, one
// headless frame, the lookups done many times a frame (a component by class, the main camera), and
// the frame cost of large scenes of one kind of component.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/draw_list.h"
#include "engine/setup/register_engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace {

// A component doing a little work every frame and running one routine, like a step controller.
class Busy : public engine::Component {
    COOKLING_COMPONENT(Busy, engine::Component)
    int ticks = 0;
    void update() override { ++ticks; }
};
COOKLING_DEFINE_COMPONENT(Busy)

engine::Routine pulse(engine::Component& c) {
    for (;;) {
        c.transform().setLocalScale({1, 1, 1});
        co_await engine::NextFrame{};
    }
}

// 500 objects: a canvas with 10 groups of 49 items, each with a component.
std::string sceneJson() {
    std::string s = R"({"objects": [{"name": "Main Camera", "transform": {"position": [0, 0, -100]},
                         "components": [{"type": "Camera"}]}, {"name": "Canvas", "children": [)";
    for (int g = 0; g < 10; ++g) {
        s += std::string(g ? "," : "") + R"({"name": "G)" + std::to_string(g) + R"(", "children": [)";
        for (int i = 0; i < 49; ++i)
            s += std::string(i ? "," : "") + R"({"name": ")" + std::to_string(i) + R"(", "transform": {"position": [)" +
                 std::to_string(i * 10) + "," + std::to_string(g * 10) + R"(, 0]}, "components": [{"type": "Busy"}]})";
        s += "]}";
    }
    return s + "]}]}";
}

struct Setup {
    Setup() {
        engine::log::setConsole(false);
        engine::registerEngineClasses();
        engine::ClassDB::add<Busy>();
    }
};
const Setup setup;

void BM_BuildScene500(benchmark::State& state) {
    engine::World world;
    world.scenes().addSceneSource("Bench", sceneJson());
    for (auto _ : state) {
        world.scenes().loadSceneNow("Bench");
    }
    state.counters["objects"] = 500;
}
BENCHMARK(BM_BuildScene500)->Unit(benchmark::kMillisecond);

void BM_SceneHeapBytes(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        world.scenes().addSceneSource("Bench", sceneJson());
        world.scenes().loadSceneNow("Bench");  // sources and build list are allocated; measure the scene alone
        world.scenes().addSceneSource("Empty", R"({"objects": []})");
        world.scenes().loadSceneNow("Empty");
        size_t before = mallinfo2().uordblks;
        world.scenes().loadSceneNow("Bench");
        size_t after = mallinfo2().uordblks;
        state.counters["scene_heap_MB"] = double(after - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_SceneHeapBytes)->Iterations(1);

// Unloading a scene of N root objects (one pass over the root list, not one scan per root).
void BM_TeardownRoots(benchmark::State& state) {
    std::string roots;
    for (int i = 0; i < state.range(0); ++i) roots += std::string(i ? "," : "") + R"({"name": "R"})";
    engine::World world;
    world.scenes().addSceneSource("Roots", "{\"objects\": [" + roots + "]}");
    world.scenes().addSceneSource("Empty", R"({"objects": []})");
    for (auto _ : state) {
        state.PauseTiming();
        world.scenes().loadSceneNow("Roots");
        state.ResumeTiming();
        world.scenes().loadSceneNow("Empty");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TeardownRoots)->Arg(11'250)->Arg(22'500)->Arg(45'000)->Arg(90'000)->Unit(benchmark::kMillisecond);

// One headless frame: 500 objects, 50 running tweens, 20 routines, 10 playing sources.
void BM_HeadlessFrame(benchmark::State& state) {
    engine::World::Options o;
    o.fixedStep = 1.0f / 60;
    engine::World world(o);
    world.scenes().addSceneSource("Bench", sceneJson());
    world.scenes().loadSceneNow("Bench");
    auto busy = world.findAll<Busy>();
    for (int i = 0; i < 20; ++i) busy[i]->StartCoroutine(pulse(*busy[i]));
    for (int i = 0; i < 50; ++i) {
        engine::ObjectRef obj = busy[100 + i]->objectRef();
        engine::tween::MoveTo(obj, {{"position", engine::Vec3{5, 5, 0}},
                                    {"time", 1000.0f},
                                    {"easeType", engine::tween::EaseType::linear},
                                    {"loopType", engine::tween::LoopType::pingPong}});
    }
    auto clip =
        std::make_shared<engine::AudioClip>("silence", engine::media::Pcm{44100, 1, std::vector<int16_t>(44100)});
    for (int i = 0; i < 10; ++i) {
        auto& src = busy[200 + i]->object().addComponent<engine::AudioSource>();
        src.clip = clip;
        src.loop = true;
        src.Play();
    }
    for (auto _ : state) world.step();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Component by class on an object with five: a hit on the last one, a miss, and a miss by
// interface.
void BM_ComponentLookup(benchmark::State& state) {
    engine::World world;
    engine::ObjectRef o = world.createObject("Item");
    o->addComponent<engine::AudioSource>();
    o->addComponent<engine::Camera>();
    o->addComponent<engine::AudioSource>();
    o->addComponent<engine::AudioSource>();
    o->addComponent<Busy>();
    engine::Object& obj = *o;
    for (auto _ : state) {
        benchmark::DoNotOptimize(obj.getComponent<Busy>());
        benchmark::DoNotOptimize(obj.getComponent<engine::Canvas>());
        benchmark::DoNotOptimize(obj.getComponent<engine::Drawable>());
    }
}
BENCHMARK(BM_ComponentLookup);

// The main camera of the 500-object scene, asked for as the canvas, the pointer and the hand do.
void BM_MainCamera(benchmark::State& state) {
    engine::World world;
    world.scenes().addSceneSource("Bench", sceneJson());
    world.scenes().loadSceneNow("Bench");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::main());
}
BENCHMARK(BM_MainCamera);

// The time per object (seconds): flat when the cost grows linearly with N.
void perObject(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Building a scene of N objects (a canvas, a panel and N - 2 images) after unloading the previous
// one: the cost per object stays flat from 1,000 to 100,000 (the load limit). At 100,000 the file,
// the objects and the slot table outgrow the caches; what keeps the cost flat is that nothing is
// walked in scattered order: the file is parsed into one arena and dropped whole (JsonDocument),
// and new entities take the freed slots lowest first.
void BM_BuildSceneOfN(benchmark::State& state) {
    std::string s = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                         {"name": "Panel", "children": [)";
    for (int64_t i = 0; i < state.range(0) - 2; ++i)
        s += std::string(i ? "," : "") + R"({"name": "I", "components": [{"type": "Image"}]})";
    s += "]}]}]}";
    engine::World world;
    world.scenes().addSceneSource("Bench", std::move(s));
    world.scenes().addSceneSource("Empty", R"({"objects": []})");
    for (auto _ : state) {
        world.scenes().loadSceneNow("Bench");
        state.PauseTiming();
        world.scenes().loadSceneNow("Empty");
        state.ResumeTiming();
    }
    perObject(state);
}
BENCHMARK(BM_BuildSceneOfN)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// World::step() alone (no walk, no drawing: bench/sdl_bench.cpp times the frame a child sees) on a
// canvas holding N objects with one component of a kind each: static images (no update), buttons
// (update: tint), an object in a hidden panel (nothing to visit). The cost per object stays flat
// from 1,000 to 100,000.
std::string sceneOfN(const std::string& component, int n, bool hidden) {
    std::string s = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                         {"name": "Panel", "active": )" +
                    std::string(hidden ? "false" : "true") + R"(, "children": [)";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"name": "I", "components": [)" + component + "]}";
    return s + "]}]}]}";
}

void stepOfN(benchmark::State& state, const std::string& component, bool hidden) {
    engine::World::Options o;
    o.fixedStep = 1.0f / 60;
    engine::World world(o);
    world.scenes().addSceneSource("Bench", sceneOfN(component, int(state.range(0)), hidden));
    world.scenes().loadSceneNow("Bench");
    world.stepFrames(2);  // past the starts
    for (auto _ : state) world.step();
    perObject(state);
}
BENCHMARK_CAPTURE(stepOfN, images, R"({"type": "Image"})", false)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepOfN, buttons, R"({"type": "Image"}, {"type": "Button"})", false)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(99'990)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stepOfN, hidden_buttons, R"({"type": "Image"}, {"type": "Button"})", true)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
