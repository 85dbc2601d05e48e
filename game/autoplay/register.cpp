/*
 * Makes the autoplay marker component known to the class database.
 */
#include "game/autoplay/register.h"

#include "game/autoplay/way_on.h"

void registerAutoplayClasses() { engine::ClassDB::add<WayOn>(); }
