#pragma once
// Adds the scene wiring classes of the autoplay area (WayOn, SceneLink) to the class database.

void registerAutoplayClasses();
