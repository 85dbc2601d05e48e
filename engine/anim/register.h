#pragma once
// Adds the animation module's component classes (animator, particle system) to the class database.

namespace engine {
void registerAnimClasses();
}
