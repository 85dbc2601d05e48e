/*
 * Exposes the marker's order and dish number as named fields.
 */
#include "game/autoplay/way_on.h"

COOKLING_DEFINE_COMPONENT(WayOn)

void WayOn::reflect(engine::Reflector<WayOn>& r) { r.field("order", &WayOn::order).field("dish", &WayOn::dish); }
