#pragma once
// Adds the UI component classes to the class database (scene files find them by name).

namespace engine {
void registerUiClasses();
}
