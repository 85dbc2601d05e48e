#pragma once
// The analytics service's classes, for the class registry, and its scene components, for scene
// files.
#include "engine/core/class_registry.h"

namespace Orvane::Analytics {
void ListClasses(engine::ModuleBuilder& module);
void AddComponentClasses();
}  // namespace Orvane::Analytics
