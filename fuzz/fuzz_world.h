#pragma once
// The world the data fuzzers load into: every class the game's scene files may name, the game's
// own data folder (templates and sprites that inputs refer to), a fixed time step, no console.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/setup/register_engine.h"
#include "game/register_game.h"
#include "orvane/framework/orvane_manager.h"

namespace fuzz {

inline void registerOnce() {
    static const bool done = [] {
        engine::log::setConsole(false);
        engine::registerEngineClasses();
        registerGameClasses();
        Orvane::LoadFrameworkModules();
        return true;
    }();
    (void)done;
}

// Stands a silent clip in for every sound file of the data folder, so that no input renders one.
// The fuzzers test how data is read, not the synthesiser (recipe_fuzz has that), and rendering
// the music a scene names takes minutes under the sanitizers: the first seeds alone would use up
// a short run.
inline void silenceSounds(engine::Assets& assets) {
    namespace fs = std::filesystem;
    const fs::path root = assets.dataDir();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (entry.is_regular_file() &&
            (file.extension() == ".sfx" || file.extension() == ".score" || file.extension() == ".wav"))
        {
            auto silent = std::make_shared<engine::AudioClip>();
            silent->name = file.lexically_relative(root).generic_string();
            assets.addClip(silent->name, silent);
        }
    }
}

// One world for every input, so sprites and templates stay cached between them. It lives to the
// end of the process: at exit the engine's own statics may be gone before it.
inline engine::World& world() {
    registerOnce();
    static engine::World& w = [] () -> engine::World& {
        engine::World::Options o;
        o.fixedStep = 1.0f / 60;
        auto& made = *new engine::World(o);
        silenceSounds(made.assets());
        return made;
    }();
    return w;
}

// Runs a few frames, keeping the log from growing across inputs.
inline void run(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.step();
    engine::log::clearHistory();
}

}  // namespace fuzz
