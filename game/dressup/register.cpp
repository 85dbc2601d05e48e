/*
 * Adds the four dress-up and decoration component classes to the engine's class table, one call
 * for each class.
 */
#include "game/dressup/register.h"

#include "game/dressup/decore.h"
#include "game/dressup/dressed_chef.h"
#include "game/dressup/dressup_manager.h"
#include "game/dressup/dressup_manager_quenby.h"

void registerDressupClasses() {
    engine::ClassDB::add<DressupManager>();
    engine::ClassDB::add<DressupManagerQuenby>();
    engine::ClassDB::add<Decore>();
    engine::ClassDB::add<DressedChef>();
}
