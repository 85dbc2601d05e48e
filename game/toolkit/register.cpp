/*
 * Puts the toolkit's components into the engine's ClassDB in one call, needed before a scene that
 * names them loads; HintRecord and WayOnHand are world systems, not components.
 */
#include "game/toolkit/register.h"

#include "game/toolkit/custom_button.h"
#include "game/toolkit/custom_drag.h"
#include "game/toolkit/hint_hand.h"
#include "game/toolkit/tap_hint.h"
#include "game/toolkit/way_on.h"
#include "game/toolkit/wiggle.h"

void registerToolkitClasses() {
    engine::ClassDB::add<CustomButton>();
    engine::ClassDB::add<CustomDrag>();
    engine::ClassDB::add<CustomDragHandler>();
    engine::ClassDB::add<HintHand>();
    engine::ClassDB::add<TapHint>();
    engine::ClassDB::add<WayOn>();
    engine::ClassDB::add<Wiggle>();
}
