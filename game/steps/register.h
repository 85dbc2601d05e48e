#pragma once
// Adds the cooking steps' component classes to the class database (scene files find them by name).

void registerStepsClasses();
