#pragma once
// The notification service's classes, for the class registry, and its scene components, for
// scene files.
#include "engine/core/class_registry.h"

namespace Orvane::Notifications {
void ListClasses(engine::ModuleBuilder& module);
void AddComponentClasses();
}  // namespace Orvane::Notifications
