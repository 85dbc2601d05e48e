#pragma once
// The ad service's classes, for the class registry, and its scene components, for scene
// files.
#include "engine/core/class_registry.h"

namespace Orvane::Ads {
void ListClasses(engine::ModuleBuilder& module);
void AddComponentClasses();
}  // namespace Orvane::Ads
