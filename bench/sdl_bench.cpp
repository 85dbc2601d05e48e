// The SDL front end's speed: a frame of 500 sprites on the software renderer against a bare SDL
// loop drawing the same textures in the same order (goal: engine / bare <= 1.2), the whole frame
// (step, walk, draw) of 500 and of 10,000 images against the same bare loop (goal for 10,000:
// engine / bare <= 1.05), the whole
// process from start to the first saved frame of the demo (goal <= 150 ms), the first frame
// after a scene change with the sprite cache warm (nothing rasterised again), the first frame of
// the Home art in a new run with the disk cache cold and warm, its background rasterised in one
// piece and in bands, and writing a 1920 x 1080 screenshot.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/svg_raster.h"
#include "engine/core/disk_cache.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/setup/register_engine.h"
#include "engine/ui/ui_draw.h"

extern char** environ;

namespace {

constexpr int kSprites = 500;

const std::vector<std::string>& foodFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(COOKLING_ASSETS_DIR "/sprites/food"))
            if (e.path().extension() == ".svg") out.push_back("sprites/food/" + e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

// 500 sprites of the game's food art at their own size, spread over a 1920 x 1080 screen.
engine::DrawList fiveHundredSprites(engine::Assets& assets) {
    engine::DrawList list;
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    for (int i = 0; i < kSprites; ++i) {
        auto s = assets.sprite(foodFiles()[size_t(i) % foodFiles().size()]);
        float x = float(next(1920 - s->pixelWidth)), y = float(next(1080 - s->pixelHeight));
        float w = float(s->pixelWidth), h = float(s->pixelHeight);
        engine::DrawCommand c;
        c.sprite = s;
        c.quad = {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
        list.commands.push_back(std::move(c));
    }
    return list;
}

void BM_Engine500Sprites(benchmark::State& state) {
    engine::Assets assets(COOKLING_ASSETS_DIR);
    engine::DrawList list = fiveHundredSprites(assets);
    engine::sdl::Offscreen target(1920, 1080);
    engine::sdl::SdlRenderer renderer(target.renderer(), "");
    renderer.draw(list);  // rasterise once, as any frame after the first
    for (auto _ : state) {
        renderer.draw(list);
        SDL_RenderFlush(target.renderer());
    }
}
BENCHMARK(BM_Engine500Sprites)->Unit(benchmark::kMillisecond);

// The very same textures as the engine drew for `list`, in the same order, with nothing but SDL
// between them and the screen: the bare loop a frame is measured against.
struct Blit {
    SDL_Texture* texture;
    SDL_FRect dst;
};
std::vector<Blit> bareBlits(engine::sdl::SdlRenderer& renderer, const engine::DrawList& list) {
    std::vector<Blit> blits;
    for (auto& c : list.commands) {
        float w = c.quad[1].x - c.quad[0].x, h = c.quad[3].y - c.quad[0].y;
        float scale = std::max(w / float(c.sprite->pixelWidth), h / float(c.sprite->pixelHeight));
        blits.push_back({renderer.sprites().get(*c.sprite, scale).texture, {c.quad[0].x, c.quad[0].y, w, h}});
    }
    return blits;
}

void bareFrame(SDL_Renderer* r, const std::vector<Blit>& blits) {
    SDL_SetRenderDrawColor(r, 13, 13, 20, 255);
    SDL_RenderClear(r);
    for (auto& b : blits) SDL_RenderCopyF(r, b.texture, nullptr, &b.dst);
    SDL_RenderFlush(r);
}

// The same pictures as `layout` lays out, copied by a bare SDL loop: what the engine's frame is
// measured against.
void bareSdlFrames(benchmark::State& state, engine::DrawList (*layout)(engine::Assets&)) {
    engine::Assets assets(COOKLING_ASSETS_DIR);
    engine::DrawList list = layout(assets);
    engine::sdl::Offscreen target(1920, 1080);
    engine::sdl::SdlRenderer renderer(target.renderer(), "");
    renderer.draw(list);
    auto blits = bareBlits(renderer, list);
    for (auto _ : state) bareFrame(target.renderer(), blits);
}

void BM_BareSdl500Sprites(benchmark::State& state) { bareSdlFrames(state, fiveHundredSprites); }
BENCHMARK(BM_BareSdl500Sprites)->Unit(benchmark::kMillisecond);

// 10,000 sprites of the food art, 16 pixels square, in a grid over the screen.
engine::DrawList tenThousandSmallSprites(engine::Assets& assets) {
    engine::DrawList list;
    for (int i = 0; i < 10'000; ++i) {
        float x = float(i % 125 * 15), y = float(i / 125 * 13);
        engine::DrawCommand c;
        c.sprite = assets.sprite(foodFiles()[size_t(i) % foodFiles().size()]);
        c.quad = {{{x, y}, {x + 16, y}, {x + 16, y + 16}, {x, y + 16}}};
        list.commands.push_back(std::move(c));
    }
    return list;
}

// A scene of one image per command of `placed`, on a canvas, at the same places on the screen.
std::string sceneOfImages(const engine::DrawList& placed) {
    std::string children;
    for (auto& c : placed.commands) {
        float w = c.quad[1].x - c.quad[0].x, h = c.quad[3].y - c.quad[0].y;
        float x = c.quad[0].x + w / 2 - 960, y = 540 - (c.quad[0].y + h / 2);
        children += std::string(children.empty() ? "" : ",") + R"({"name": "S", "rect": {"anchoredPosition": [)" +
                    std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + "," +
                    std::to_string(h) + R"(]}, "components": [{"type": "Image", "sprite": ")" + c.sprite->path +
                    "\"}]}";
    }
    return R"({"objects": [
        {"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           children + "]}]}";
}

// The whole frame a child sees: the scene stepped, walked into a draw list and drawn with the
// software renderer. Compare with BM_BareSdl* of the same sprites.
void engineFrame(benchmark::State& state, engine::DrawList (*layout)(engine::Assets&)) {
    engine::registerEngineClasses();
    engine::World::Options o;
    o.dataDir = COOKLING_ASSETS_DIR;
    o.fixedStep = 1.0f / 60;
    engine::World world(o);
    world.scenes().setBuildList({"Bench"});
    world.scenes().addSceneSource("Bench", sceneOfImages(layout(world.assets())));
    if (!world.scenes().loadSceneNow("Bench")) state.SkipWithError("the scene did not load");
    engine::sdl::Offscreen target(1920, 1080);
    engine::sdl::SdlRenderer renderer(target.renderer(), "");
    engine::DrawList list;
    world.step();
    engine::buildDrawList(world, list);
    renderer.draw(list);
    for (auto _ : state) {
        world.step();
        engine::buildDrawList(world, list);
        renderer.draw(list);
        SDL_RenderFlush(target.renderer());
    }
    state.counters["commands"] = double(list.commands.size());
}

void BM_EngineFrame500Images(benchmark::State& state) { engineFrame(state, fiveHundredSprites); }
BENCHMARK(BM_EngineFrame500Images)->Unit(benchmark::kMillisecond);

void BM_EngineFrame10kImages(benchmark::State& state) { engineFrame(state, tenThousandSmallSprites); }
BENCHMARK(BM_EngineFrame10kImages)->Unit(benchmark::kMillisecond);

void BM_BareSdl10kSprites(benchmark::State& state) { bareSdlFrames(state, tenThousandSmallSprites); }
BENCHMARK(BM_BareSdl10kSprites)->Unit(benchmark::kMillisecond);

// The first frame of a new scene that draws the same art: a warm cache re-uses every raster.
void BM_SceneChangeFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    engine::sdl::Offscreen target(1920, 1080);
    engine::sdl::SdlRenderer renderer(target.renderer(), "");
    long rastersAfterChange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Assets assets(COOKLING_ASSETS_DIR);  // a new scene's sprites: new objects, same files
        engine::DrawList list = fiveHundredSprites(assets);
        if (!warm) renderer.sprites().clear();
        long before = renderer.sprites().stats().rasterised;
        state.ResumeTiming();
        renderer.draw(list);
        SDL_RenderFlush(target.renderer());
        state.PauseTiming();
        rastersAfterChange = renderer.sprites().stats().rasterised - before;
        state.ResumeTiming();
    }
    state.counters["rasterised"] = double(rastersAfterChange);
}
BENCHMARK(BM_SceneChangeFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first frame of the Home screen's art (1280 x 720) in a new run: rasterised with an empty
// disk cache (cold), or read back from the cache a run before filled (warm).
void BM_HomeArtFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    const auto folder = std::filesystem::temp_directory_path() / "cookling-bench-rasters";
    std::filesystem::remove_all(folder);
    engine::Assets assets(COOKLING_ASSETS_DIR);
    engine::DrawList list;
    list.screenSize = {1280, 720};
    struct Placed {
        const char* sprite;
        float x, y, w, h;
    };
    for (const Placed& p :
         {Placed{"sprites/backgrounds/bg_home.svg", 0, 0, 1280, 720}, Placed{"sprites/ui/logo.svg", 407, 83, 466, 300},
          Placed{"sprites/dressup/part_hat.svg", 157, 463, 166, 167},
          Placed{"sprites/ui/btn_play.svg", 534, 421, 212, 212},
          Placed{"sprites/ui/btn_settings.svg", 1133, 27, 120, 120}}) {
        engine::DrawCommand c;
        c.sprite = assets.sprite(p.sprite);
        c.quad = {{{p.x, p.y}, {p.x + p.w, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}}};
        list.commands.push_back(std::move(c));
    }
    engine::sdl::Offscreen target(1280, 720);
    long fromDisk = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) std::filesystem::remove_all(folder);
        engine::DiskCache::use(std::make_shared<engine::DiskCache>(folder.string()));
        auto renderer = std::make_unique<engine::sdl::SdlRenderer>(target.renderer(), "");
        if (warm && state.iterations() == 0) {
            renderer->draw(list);  // the run before, that fills the cache
            renderer = std::make_unique<engine::sdl::SdlRenderer>(target.renderer(), "");
        }
        state.ResumeTiming();
        renderer->draw(list);
        SDL_RenderFlush(target.renderer());
        state.PauseTiming();
        fromDisk = renderer->sprites().stats().fromDisk;
        renderer.reset();
        state.ResumeTiming();
    }
    engine::DiskCache::use(nullptr);
    std::filesystem::remove_all(folder);
    state.counters["from_disk"] = double(fromDisk);
}
BENCHMARK(BM_HomeArtFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The Home background at 1358 x 764 (a 1280 x 720 window's size step) rasterised in one piece
// (Arg 1) or in bands side by side (Arg 0: as many as the machine's cores and the size allow).
void BM_RasteriseHomeBackground(benchmark::State& state) {
    std::ifstream in(COOKLING_ASSETS_DIR "/sprites/backgrounds/bg_home.svg", std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        SDL_Surface* s = engine::sdl::rasteriseSvg(svg, 1358, 764, int(state.range(0)));
        if (!s) state.SkipWithError("the background did not rasterise");
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_RasteriseHomeBackground)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start to the first presented frame, whole process: cookling --headless on the demo scene,
// writing its first frame as a PNG.
void BM_StartToFirstFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "cookling-bench";
    std::filesystem::create_directories(dir);
    std::string binary = COOKLING_BINARY_DIR "/cookling";
    std::vector<std::string> args{binary,         "--headless",
                                  "--data",       COOKLING_ASSETS_DIR "/demo",
                                  "--prefs",      (dir / "prefs.sqlite").string(),
                                  "--screenshot", (dir / "first.png").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot run cookling");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("cookling failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// A 1920 x 1080 picture like the game's: flat colour areas with soft gradients and a few edges.
void BM_WriteScreenshot1080p(benchmark::State& state) {
    const int w = 1920, h = 1080;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
            bool panel = (x / 240 + y / 270) % 3 == 0;
            p[0] = panel ? 240 : uint8_t(180 + y / 20);
            p[1] = panel ? 200 : uint8_t(120 + x / 40);
            p[2] = panel ? 90 : 60;
        }
    const std::string path = (std::filesystem::temp_directory_path() / "cookling_bench_shot.png").string();
    std::string error;
    for (auto _ : state)
        if (!engine::sdl::writePng(path, rgb.data(), w, h, w * 3, error)) state.SkipWithError(error.c_str());
    std::error_code ec;
    state.counters["KiB"] = double(std::filesystem::file_size(path, ec)) / 1024;
    std::filesystem::remove(path, ec);
}
BENCHMARK(BM_WriteScreenshot1080p)->Unit(benchmark::kMillisecond);

}  // namespace
