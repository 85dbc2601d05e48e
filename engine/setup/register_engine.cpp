#include "engine/setup/register_engine.h"

#include "engine/core/register.h"

namespace engine {

void registerEngineClasses() {
    registerCoreClasses();
}

}  // namespace engine
