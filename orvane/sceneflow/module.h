#pragma once
// The scene loading service's classes, for the class registry.
#include "engine/core/class_registry.h"

namespace Orvane::LoadingScreen {
void ListClasses(engine::ModuleBuilder& module);
}
