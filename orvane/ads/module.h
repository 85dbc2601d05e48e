#pragma once
// The ad service's classes, for the class registry.
#include "engine/core/class_registry.h"

namespace Orvane::Ads {
void ListClasses(engine::ModuleBuilder& module);
}
