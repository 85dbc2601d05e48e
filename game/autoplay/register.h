#pragma once
// Adds the scene wiring classes of the autoplay area (WayOn) to the class database.

void registerAutoplayClasses();
