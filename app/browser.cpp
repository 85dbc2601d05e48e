#include "app/browser.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/backend/sdl/sdl_platform.h"
#include "engine/core/audio_clip.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"

namespace app::browser {

namespace {

struct Playing {
    engine::sdl::SdlPlatform* platform = nullptr;
    engine::World* world = nullptr;
    std::function<bool()> frame;
    std::function<int()> finish;
    bool drawn = false;
    uint64_t syncedSaves = 0;
};
Playing playing;

void tellPage(const char* kind, double value) {
    EM_ASM(
        {
            if (Module.cooklingEvent) Module.cooklingEvent(UTF8ToString($0), $1);
        },
        kind, value);
}

// The settings file lives in the page's memory; the browser's storage gets a copy after each
// write (one copy under way at a time; a write during a copy is copied next).
void keepSettings() {
    const uint64_t saves = engine::PrefsStore::savedWrites();
    if (saves == playing.syncedSaves) return;
    const bool started = EM_ASM_INT({
        if (Module.cooklingSyncing) return 0;
        Module.cooklingSyncing = true;
        FS.syncfs(
            false, function(error) {
                Module.cooklingSyncing = false;
                if (error) console.error("cookling: the settings could not be stored: " + error);
            });
        return 1;
    });
    if (started) playing.syncedSaves = saves;
}

// What a frame may take, in milliseconds, to keep up with a 60 Hz display; sounds queued for
// making get what the frame leaves of it (at least a piece each frame).
constexpr double kFrameBudgetMs = 12;

void step() {
    const double start = emscripten_get_now();
    const bool goesOn = playing.frame();
    const double frameMs = emscripten_get_now() - start;
    engine::AudioClip::makeQueued(std::max(0.0, kFrameBudgetMs - frameMs) / 1000);
    tellPage("frame", emscripten_get_now() - start);
    if (!playing.drawn) {
        playing.drawn = true;
        tellPage("first-frame", emscripten_get_now());
    }
    keepSettings();
    if (goesOn) return;
    emscripten_cancel_main_loop();
    const int code = playing.finish();
    keepSettings();
    tellPage("exit", code);
}

// The answers the page's functions below hand out live here until the next call.
const char* answer(std::string text) {
    static std::string held;
    held = std::move(text);
    return held.c_str();
}

}  // namespace

void play(engine::sdl::SdlPlatform& platform, engine::World& world, std::function<bool()> frame,
          std::function<int()> finish) {
    playing.platform = &platform;
    playing.world = &world;
    playing.frame = std::move(frame);
    playing.finish = std::move(finish);
    playing.syncedSaves = engine::PrefsStore::savedWrites();
    // 0 frames a second: at the display's refresh. Not an endless loop: this returns at once.
    emscripten_set_main_loop(step, 0, 0);
}

}  // namespace app::browser

// Questions the page (and its tests) may ask between frames.
extern "C" {

// Where a finger would touch the object at `path`, in the canvas's CSS pixels ("x y"); "" when
// there is no such active object.
EMSCRIPTEN_KEEPALIVE const char* cookling_point(const char* path) {
    using app::browser::playing;
    if (!playing.world || !path) return "";
    engine::ObjectRef o = playing.world->find(path);
    if (!o) return "";
    const engine::Vec2 pixel = playing.world->system<engine::InputSystem>().screenPointOf(*o);
    const engine::Vec2 point = playing.platform->windowPointOf(pixel);
    return app::browser::answer(std::to_string(point.x) + " " + std::to_string(point.y));
}

// The text an object's label shows ("" when it has none), so the page's tests can read what a
// grown-up reads: the parental gate's task and its keys.
EMSCRIPTEN_KEEPALIVE const char* cookling_text(const char* path) {
    using app::browser::playing;
    if (!playing.world || !path) return "";
    engine::ObjectRef o = playing.world->find(path);
    if (!o) return "";
    const auto* t = o->getComponent<engine::Text>();
    return app::browser::answer(t ? t->text : std::string());
}

// The name of the active scene.
EMSCRIPTEN_KEEPALIVE const char* cookling_scene() {
    using app::browser::playing;
    if (!playing.world) return "";
    return app::browser::answer(playing.world->scenes().activeSceneName());
}

// A stored setting as text; "" when the key is not there.
EMSCRIPTEN_KEEPALIVE const char* cookling_pref(const char* key) {
    using engine::PlayerPrefs;
    if (!key || !PlayerPrefs::HasKey(key)) return "";
    // A getter of another type than the key's answers its default: these defaults tell the type.
    constexpr const char* kNotText = "\x01";
    if (std::string s = PlayerPrefs::GetString(key, kNotText); s != kNotText) return app::browser::answer(s);
    if (float f = PlayerPrefs::GetFloat(key, NAN); !std::isnan(f)) return app::browser::answer(std::to_string(f));
    return app::browser::answer(std::to_string(PlayerPrefs::GetInt(key, 0)));
}
}

#endif
