#include "game/steps/owen_fun.h"

#include "engine/core/field_codecs.h"
#include "engine/ui/canvas_group.h"
#include "game/steps/step_support.h"
#include "game/toolkit/custom_button.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(OwenFun)

namespace EM = ExtensionMethods;

namespace {
constexpr float kDropDistance = 3;  // accepted strictly closer than this to the item's target
constexpr float kCookedFadeTime = 4;
constexpr float kBakeTime = 5;  // the loader bar fills in this time
constexpr int kDishIn = 0;      // item numbers
constexpr int kDishOut = 1;
}  // namespace

void OwenFun::reflect(engine::Reflector<OwenFun>& r) {
    r.field("HandAnim", &OwenFun::HandAnim)
        .field("ParentObj", &OwenFun::ParentObj)
        .field("OwenHit", &OwenFun::OwenHit)
        .field("OwenBowl", &OwenFun::OwenBowl)
        .field("Loader", &OwenFun::Loader)
        .field("LoaderBar", &OwenFun::LoaderBar)
        .field("OpenDoor", &OwenFun::OpenDoor)
        .field("CloseDoor", &OwenFun::CloseDoor)
        .field("OwenCookedObj", &OwenFun::OwenCookedObj)
        .field("Bowl1", &OwenFun::Bowl1)
        .field("Finalcooked", &OwenFun::Finalcooked)
        .field("CurrObj", &OwenFun::CurrObj)
        .field("TempParent", &OwenFun::TempParent)
        .field("CurrId", &OwenFun::CurrId)
        .field("TempIndex", &OwenFun::TempIndex)
        .field("Pos", &OwenFun::Pos)
        .field("OnComplete", &OwenFun::OnComplete)
        .method("OpenOwen", &OwenFun::OpenOwen)
        .method("OnBeginDrag", &OwenFun::OnBeginDrag)
        .method("OnDrag", &OwenFun::OnDrag)
        .method("OnEndDrag", &OwenFun::OnEndDrag)
        .method("CompleteCooked", &OwenFun::CompleteCooked);
}

void OwenFun::OpenOwen() {
    if (stage_ != Stage::Closed) return;  // mid-bake or later a tap on the oven does nothing
    stage_ = Stage::Open;
    if (auto* s = steps::sounds()) s->BtnClickSnd();
    CloseDoor->setActive(false);
    OpenDoor->setActive(true);
    EM::EnableDrag(Bowl1, true);
    EM::arrowhandAnim(HandAnim, Bowl1, OwenHit, EM::kHintTime);
}

void OwenFun::OnBeginDrag(engine::ObjectRef obj) {
    EM::HideHand(HandAnim);
    CurrId = steps::itemNumber(obj);
    drag_.begin(obj, ParentObj);
}

void OwenFun::OnDrag() {
    EM::HideHand(HandAnim);
    drag_.follow();
}

void OwenFun::OnEndDrag() {
    if (CurrId == kDishIn && stage_ == Stage::Open && drag_.distance2D(OwenHit) < kDropDistance) {
        stage_ = Stage::Baking;
        if (auto* s = steps::sounds()) s->DropSnd();
        OwenBowl->setActive(true);
        EM::EnableDrag(CurrObj, false);
        CurrObj->setActive(false);
        HintRecord::finished();  // nothing to drag while it bakes
        Loader->setActive(true);
        OpenDoor->setActive(false);
        CloseDoor->setActive(true);
        quietDoor();
        EM::FadeTo(OwenCookedObj, 0, 1, kCookedFadeTime);
        EM::scaleTo(LoaderBar, 1, 1, 1, kBakeTime, objectRef(), "CompleteCooked");
    } else if (CurrId == kDishOut && stage_ == Stage::Baked && drag_.distance2D(Bowl1) < kDropDistance) {
        stage_ = Stage::Served;
        if (auto* s = steps::sounds()) s->DropSnd();
        EM::EnableDrag(CurrObj, false);
        CurrObj->setActive(false);
        HintRecord::finished();
        Bowl1->setActive(true);
        Finalcooked->setActive(true);
        OnComplete.invoke();
    }
    drag_.restore();
}

void OwenFun::quietDoor() {
    // A tap on the shut door does nothing while the dish bakes, so the door must not ask for one:
    // not interactable, it stops pulsing and is no way on; it still takes the touch, so nothing
    // behind it does. It rests at its own size, not at the last pulse's.
    auto* group = CloseDoor->getComponent<engine::CanvasGroup>();
    if (!group) group = &CloseDoor->addComponent<engine::CanvasGroup>();
    group->interactable = false;
    if (auto* button = CloseDoor->getComponent<CustomButton>())
        CloseDoor->transform().setLocalScale(button->startScale);
}

void OwenFun::CompleteCooked() {
    if (stage_ != Stage::Baking) return;
    stage_ = Stage::Baked;
    if (auto* s = steps::sounds()) s->BtnClickSnd();
    Loader->setActive(false);
    CloseDoor->setActive(false);
    OpenDoor->setActive(true);
    EM::EnableDrag(OwenBowl, true);
    // The hand starts at the oven, so the request names what to drag: the baked dish.
    EM::arrowhandAnim(HandAnim, OwenHit, Bowl1, EM::kHintTime);
    HintRecord::expect(OwenBowl, Bowl1);
}
