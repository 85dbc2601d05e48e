/*
 * Turns the drag events of a step's items into the fields that the step's own drop operation
 * reads, and adds helpers for pairs of pieces and their hints. OnBeginDrag fills CurrObj and the
 * old place through drag_, so it must come before OnDrag, distanceTo, placePiece or putBack.
 */
#include "game/steps/drag_step.h"

#include <stdexcept>

#include "engine/core/field_codecs.h"
#include "game/steps/step_support.h"
#include "game/toolkit/custom_drag.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(DragStep)

namespace EM = ExtensionMethods;
using engine::ObjectRef;

void DragStep::reflect(engine::Reflector<DragStep>& r) {
    r.field("HandAnim", &DragStep::HandAnim)
        .field("ParentObj", &DragStep::ParentObj)
        .field("CurrObj", &DragStep::CurrObj)
        .field("TempParent", &DragStep::TempParent)
        .field("CurrId", &DragStep::CurrId)
        .field("TempIndex", &DragStep::TempIndex)
        .field("pos", &DragStep::pos)
        .method("OnBeginDrag", &DragStep::OnBeginDrag)
        .method("OnDrag", &DragStep::OnDrag);
}

void DragStep::OnBeginDrag(ObjectRef obj) {
    EM::HideHand(HandAnim);
    if (numberedItems_) {
        auto n = parseWholeNumber(obj->name());
        // Thrown before anything is recorded or lifted, so a badly named item stays where it is
        // and CurrId keeps its last value.
        if (!n) throw std::invalid_argument("item " + obj->path() + " is not named with its number");
        CurrId = *n;
    }
    drag_.begin(obj, ParentObj);
}

void DragStep::OnDrag() {
    EM::HideHand(HandAnim);
    drag_.follow();
}

bool DragStep::placePiece(const Objects& shown, const char* field) {
    // The first picture's own active flag serves as the counter, so it is read before the pictures
    // change. On the first call it is off: picture 0 is shown and the result is false. On the
    // second it is on: picture 1 is shown and the result is true.
    const bool second = steps::entry(shown, 0, field)->activeSelf();
    if (auto* s = steps::sounds()) s->DropSnd();
    // Being inactive is also what makes hintPiece pass over this piece from now on.
    CurrObj->setActive(false);
    steps::entry(shown, second ? 1 : 0, field)->setActive(true);
    return second;
}

bool DragStep::hintPiece(const Objects& pieces, const ObjectRef& handFrom, const ObjectRef& target) {
    for (const ObjectRef& piece : pieces) {
        if (!piece->activeSelf()) continue;  // moved already
        EM::arrowhandAnim(HandAnim, handFrom ? handFrom : piece, target, EM::kHintTime);
        HintRecord::expect(piece, target);
        return true;
    }
    return false;
}

void DragStep::hintsDone() { HintRecord::finished(); }
