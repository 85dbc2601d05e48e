// The page curl at its heaviest (mid-turn), drawn with the software renderer at 1920 x 1080.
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
    book->NextPage();
    // Halfway through a very slow turn: the sheet stands up and bends the most.
    while (book->turnProgress() < 0.5f) world.step(10.0f);

    engine::sdl::Offscreen target(1920, 1080);
    engine::sdl::SdlRenderer renderer(target.renderer(), engine::sdl::TextCache::defaultFontFile(""));
    engine::DrawList list;
    engine::buildDrawList(world, list);
    renderer.draw(list);  // rasterise the sprites once, as the first frame of a scene does
    for (auto _ : state) {
        engine::buildDrawList(world, list);
        renderer.draw(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_PageCurlFrame)->Unit(benchmark::kMillisecond);

}  // namespace
