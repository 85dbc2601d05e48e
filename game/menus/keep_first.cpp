/*
 * Keeps one tagged object for the whole run by counting the objects that carry the tag.
 */
#include "game/menus/keep_first.h"

#include "engine/core/world.h"

bool keepFirstWithTag(engine::Component& self, std::string_view tag) {
    engine::World& world = self.world();
    world.dontDestroyOnLoad(self.objectRef());
    // The count includes this object, so 1 means it is the first.
    if (world.findAllWithTag(tag).size() < 2) return true;
    world.destroy(self.objectRef());
    return false;
}
