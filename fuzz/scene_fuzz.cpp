// Scene files from outside: any bytes load with a clear error or build a scene that runs.
#include <cstdint>
#include <string>

#include "engine/core/scene_manager.h"
#include "fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World& world = fuzz::world();
    world.scenes().addSceneSource("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    if (world.scenes().loadSceneNow("Fuzz")) fuzz::run(world, 3);
    engine::log::clearHistory();
    return 0;
}
