#pragma once
// Every component class the executable's scenes may name: the engine's, the demo's and the game's.

namespace app {
void registerAllClasses();
}
