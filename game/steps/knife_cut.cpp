#include "game/steps/knife_cut.h"

#include "engine/core/field_codecs.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(KnifeCut)

namespace EM = ExtensionMethods;

namespace {
constexpr float kDropDistance = 2;  // accepted strictly closer than this to the plate
constexpr float kCutTime = 1;       // seconds of cutting animation
}  // namespace

void KnifeCut::reflect(engine::Reflector<KnifeCut>& r) {
    r.field("HandAnim", &KnifeCut::HandAnim)
        .field("ParentObj", &KnifeCut::ParentObj)
        .field("plate", &KnifeCut::plate)
        .field("Bread", &KnifeCut::Bread)
        .field("Knife", &KnifeCut::Knife)
        .field("OnComplete", &KnifeCut::OnComplete)
        .field("CurrObj", &KnifeCut::CurrObj)
        .field("TempParent", &KnifeCut::TempParent)
        .field("CurrId", &KnifeCut::CurrId)
        .field("TempIndex", &KnifeCut::TempIndex)
        .field("pos", &KnifeCut::pos)
        .method("OnBeginDrag", &KnifeCut::OnBeginDrag)
        .method("OnDrag", &KnifeCut::OnDrag)
        .method("OnEndDrag", &KnifeCut::OnEndDrag)
        .method("FinishAnim", &KnifeCut::FinishAnim);
}

void KnifeCut::start() { EM::arrowhandAnim(HandAnim, Knife, plate, EM::kHintTime); }

// Unlike the other steps, the begin neither hides the hand nor reads an item number.
void KnifeCut::OnBeginDrag(engine::ObjectRef Obj) { drag_.begin(Obj, ParentObj); }

void KnifeCut::OnDrag() {
    EM::HideHand(HandAnim);
    drag_.follow();
}

void KnifeCut::OnEndDrag() {
    if (drag_.distance2D(plate) < kDropDistance) {
        if (auto* s = steps::sounds()) s->DropSnd();
        CurrObj->setActive(false);
        HintRecord::finished();
        EM::EnableAnimation(Bread, true);
        Invoke("FinishAnim", kCutTime);
    }
    drag_.restore();
}

void KnifeCut::FinishAnim() {
    // The food keeps the pose the animation reached.
    EM::EnableAnimation(Bread, false);
    OnComplete.invoke();
}
