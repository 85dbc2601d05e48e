#pragma once
// Adds the core's component classes to the class database (scene files find them by name).

namespace engine {
void registerCoreClasses();
}
