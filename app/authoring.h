#pragma once
// The authors' tools of the cookling command, run instead of the game.
#include <string>

namespace app {

// --check-data: builds every scene of the data folder's build list and every template (without
// running them), reads the dish list, and prints one line per fault: a file that does not load,
// a reference to no object, a parallel item list shorter than the list it runs beside, a sprite
// or clip that cannot be read, a dish whose scenes are not in the build list. Returns 0 when there
// is none, else 1.
int checkData(const std::string& dataDir);

// --list-classes: every component a scene file may name, with its fields (type and default) and
// the methods that scene events, delayed calls and buttons may call by name. Returns 0.
int listClasses();

}  // namespace app
