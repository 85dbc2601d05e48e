/*
 * Asks for a tap through HintRecord at start and withdraws that request on the click, if it still
 * stands.
 */
#include "game/toolkit/tap_hint.h"

#include "engine/core/field_codecs.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(TapHint)

namespace EM = ExtensionMethods;

void TapHint::reflect(engine::Reflector<TapHint>& r) {
    r.field("HandAnim", &TapHint::HandAnim).method("Tapped", &TapHint::Tapped);
}

// Start and end are one object, so HintRecord holds it as item and target, and Tapped can compare
// against it.
void TapHint::start() { EM::arrowhandAnim(HandAnim, objectRef(), objectRef(), EM::kHintTime); }

void TapHint::Tapped() {
    HintRecord& hint = world().system<HintRecord>();
    if (!hint.asking || !(hint.item == objectRef())) return;  // the step has moved on
    EM::HideHand(HandAnim);
    HintRecord::finished();
}
