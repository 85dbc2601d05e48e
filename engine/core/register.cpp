/*
 * Adds Component and Camera to ClassDB, making them findable by name.
 */
#include "engine/core/register.h"

#include "engine/core/camera.h"

namespace engine {

void registerCoreClasses() {
    ClassDB::add(Component::staticClass());
    ClassDB::add<Camera>();
}

}  // namespace engine
