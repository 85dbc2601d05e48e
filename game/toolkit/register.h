#pragma once
// Adds the toolkit's component classes to the class database (scene files find them by name).

void registerToolkitClasses();
