#pragma once
// The world the data fuzzers load into: every class the game's scene files may name, the game's
// own data folder (templates and sprites that inputs refer to), a fixed time step, no console.
#include <memory>
#include <string_view>

#include "adsdk/ad_view.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/setup/register_engine.h"
#include "game/register_game.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace fuzz {

inline void registerOnce() {
    static const bool done = [] {
        engine::log::setConsole(false);
        engine::registerEngineClasses();
        adsdk::registerAdsdkClasses();
        registerGameClasses();
        Orvane::LoadFrameworkModules();
        return true;
    }();
    (void)done;
}

// One world for every input, so sprites and templates stay cached between them. It lives to the
// end of the process: at exit the engine's own statics may be gone before it.
inline engine::World& world() {
    registerOnce();
    static engine::World& w = []() -> engine::World& {
        engine::World::Options o;
        o.dataDir = COOKLING_ASSETS_DIR;  // the templates a scene places
        o.fixedStep = 1.0f / 60;
        // No sound device: the clips a scene names are read for their length only, never rendered.
        return *new engine::World(o);
    }();
    return w;
}

// Runs a few frames, keeping the log from growing across inputs.
inline void run(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.step();
    engine::log::clearHistory();
}

}  // namespace fuzz
