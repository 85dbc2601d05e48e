// The page curl, drawn with the software renderer at 1920 x 1080 over a whole turn.
#include <chrono>
#include <map>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/setup/register_engine.h"
#include "engine/ui/book_view.h"
#include "engine/ui/ui_draw.h"

namespace {

const char* kBook = R"({"objects": [
  {"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [

    {"name": "Book", "rect": {"size": [1400, 900]}, "components": [
      {"type": "BookView", "pageSize": [700, 900], "turnTime": 1000,
       "pages": ["sprites/book/page_cover_dish0.svg", "sprites/book/page_dish0_1.svg",
                 "sprites/book/page_dish0_2.svg", "sprites/book/page_dish0_3.svg"]}]}]}]})";

// Every frame of a turn, walked and drawn: the time is the mean frame, "worst_ms" the heaviest
// one (late in the turn, where the sheet lies far over and its strips are the widest) and "at" the
// progress where it falls. Each frame of the turn counts with its quickest run, so that the worst
// is the frame's own cost, not a moment the machine was busy.
void BM_PageCurlFrame(benchmark::State& state) {
    engine::log::setConsole(false);
    engine::registerEngineClasses();
    engine::World::Options o;
    o.dataDir = COOKLING_ASSETS_DIR;
    o.fixedStep = 1.0f / 60;
    engine::World world(o);
    world.scenes().addSceneSource("Book", kBook);
    world.scenes().loadSceneNow("Book");
    world.step();
    auto* book = world.findFirst<engine::BookView>();

    engine::sdl::Offscreen target(1920, 1080);
    engine::sdl::SdlRenderer renderer(target.renderer(), engine::sdl::TextCache::defaultFontFile(""));
    engine::DrawList list;
    constexpr float kFrame = 1000.0f / 48;  // 48 frames over the book's very slow turn
    // One turn, forward while the book can, else back; each frame timed on its own.
    auto turn = [&](auto&& eachFrame) {
        int direction = book->canTurnNext() ? 1 : -1;
        if (direction > 0) book->NextPage();
        else book->PreviousPage();
        for (int frame = 0; book->turning(); ++frame) {
            world.step(kFrame);
            float progress = book->turnProgress();
            auto start = std::chrono::steady_clock::now();
            engine::buildDrawList(world, list);
            renderer.draw(list);
            SDL_RenderFlush(target.renderer());
            eachFrame(std::pair{direction, frame}, progress,
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    };
    // Every page rasterised once, as the first turn of a book does.
    for (int i = 0; i < 4; ++i) turn([](auto, float, double) {});
    struct Quickest {
        double seconds = 1e30;
        float progress = 0;
    };
    std::map<std::pair<int, int>, Quickest> frames;
    for (auto _ : state) {
        double total = 0;
        int n = 0;
        turn([&](std::pair<int, int> which, float progress, double seconds) {
            Quickest& q = frames[which];
            if (seconds < q.seconds) q = {seconds, progress};
            total += seconds;
            ++n;
        });
        state.SetIterationTime(n ? total / n : 0);
    }
    Quickest worst{0, 0};
    for (const auto& [which, q] : frames)
        if (q.seconds > worst.seconds) worst = q;
    state.counters["worst_ms"] = worst.seconds * 1e3;
    state.counters["at"] = worst.progress;
}
BENCHMARK(BM_PageCurlFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
