/*
 * Registers both animation components with ClassDB, one add call per type.
 */
#include "engine/anim/register.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"

namespace engine {

void registerAnimClasses() {
    ClassDB::add<Animator>();
    ClassDB::add<ParticleSystem>();
}

}  // namespace engine
