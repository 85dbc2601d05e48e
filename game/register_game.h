#pragma once
// Adds every game component class to the class database; the app calls it once at start-up,
// after engine::registerEngineClasses().

void registerGameClasses();
