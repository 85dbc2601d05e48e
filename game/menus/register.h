#pragma once
// Adds the menus' component classes to the class database (scene files find them by name).

void registerMenusClasses();
