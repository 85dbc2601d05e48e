#pragma once
// Adds every engine component class to the class database, so scene files can name them.

namespace engine {
void registerEngineClasses();
}
