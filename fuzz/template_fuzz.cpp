// Templates from outside: any object description instantiates with a clear error or runs.
#include <cstdint>
#include <string>

#include "engine/core/template.h"
#include "fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Template t;
    t.path = "Fuzz";
    t.file = "templates/Fuzz.json";
    t.object = engine::json::parse(data, data + size, nullptr, false);
    if (t.object.is_discarded() || !t.object.is_object()) return 0;
    engine::World& world = fuzz::world();
    if (engine::ObjectRef made = world.instantiate(t)) {
        fuzz::run(world, 3);
        world.destroy(made);
        fuzz::run(world, 1);
    }
    engine::log::clearHistory();
    return 0;
}
