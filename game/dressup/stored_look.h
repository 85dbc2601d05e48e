#pragma once
// The dress-up choices as the settings store keeps them: the item of part p of a screen is stored
// under LevelName + p + "DRESSUP" as an index into that screen's list of part sprites (-1: none).
// One home for reading them back, for the dress-up rooms and for the chef in the kitchen.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace dressup {

std::string partKey(const std::string& levelName, int part);

// Dresses slot p (an object with an Image) in the stored item of part p. A part with nothing
// stored keeps its look; a stored number beyond `sprites` keeps it too and is passed to `warn`.
void wearStored(const std::string& levelName, const std::vector<engine::ObjectRef>& slots,
                const std::vector<engine::SpritePtr>& sprites, const std::function<void(const std::string&)>& warn);

}  // namespace dressup
