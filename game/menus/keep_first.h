#pragma once
// Scene furniture that lives for the whole run once the first scene has brought it.
#include <string_view>

#include "engine/core/component.h"

// Marks the component's object to survive scene loads, then destroys it when another object with
// the tag already exists (the copy a later scene brings). Returns whether it stays.
bool keepFirstWithTag(engine::Component& self, std::string_view tag);
