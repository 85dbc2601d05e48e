/*
 * Takes the pasta from cooking to topped by moving stage_ forward one step at a time. CookFun
 * starts the bar and both fades, the bar's tween calls OnComplete, and that unlocks the topping.
 * The drag methods pass the topping's movement to drag_, and OnEndDrag decides whether the drop
 * ends the step.
 */
#include "game/steps/red_pasta.h"

#include "engine/core/field_codecs.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(RedPasta)

namespace EM = ExtensionMethods;

namespace {
constexpr float kDropDistance = 2;  // accepted strictly closer than this to the topping's place
constexpr float kCookTime = 5;      // the loader bar fills in this time
constexpr float kFadeTime = 4;      // water out, cooked pasta in
}  // namespace

// CookFun hands "OnComplete" to the tween as text, so the name registered here has to match it.
void RedPasta::reflect(engine::Reflector<RedPasta>& r) {
    r.field("HandAnim", &RedPasta::HandAnim)
        .field("Loader", &RedPasta::Loader)
        .field("LoaderBar", &RedPasta::LoaderBar)
        .field("CookedObj", &RedPasta::CookedObj)
        .field("TopObj", &RedPasta::TopObj)
        .field("TopObj1", &RedPasta::TopObj1)
        .field("WaterObj", &RedPasta::WaterObj)
        .field("ParentObj", &RedPasta::ParentObj)
        .field("NextObj", &RedPasta::NextObj)
        .field("CurrObj", &RedPasta::CurrObj)
        .field("TempParent", &RedPasta::TempParent)
        .field("CurrId", &RedPasta::CurrId)
        .field("TempIndex", &RedPasta::TempIndex)
        .field("pos", &RedPasta::pos)
        .method("CookFun", &RedPasta::CookFun)
        .method("OnBeginDrag", &RedPasta::OnBeginDrag)
        .method("OnDrag", &RedPasta::OnDrag)
        .method("OnEndDrag", &RedPasta::OnEndDrag)
        .method("OnComplete", &RedPasta::OnComplete);
}

// The topping waits for the pasta, whatever drag state the scene gave it.
void RedPasta::start() { EM::EnableDrag(TopObj, false); }

void RedPasta::CookFun() {
    if (stage_ != Stage::Idle) return;  // a second call would restart the bar and fades
    stage_ = Stage::Cooking;
    Loader->setActive(true);
    EM::scaleTo(LoaderBar, 1, 1, 1, kCookTime, objectRef(), "OnComplete");
    // Both fades take 4 seconds and the bar 5, so the pasta looks cooked about a second before the
    // topping is unlocked.
    EM::FadeTo(WaterObj, 1, 0, kFadeTime);
    EM::FadeTo(CookedObj, 0, 1, kFadeTime);
}

void RedPasta::OnComplete() {
    if (stage_ != Stage::Cooking) return;
    stage_ = Stage::Asking;
    Loader->setActive(false);
    EM::EnableDrag(TopObj, true);
    EM::arrowhandAnim(HandAnim, TopObj, TopObj1, EM::kHintTime);
}

void RedPasta::OnBeginDrag(engine::ObjectRef Obj) {
    EM::HideHand(HandAnim);
    drag_.begin(Obj, ParentObj);
}

void RedPasta::OnDrag() {
    EM::HideHand(HandAnim);
    drag_.follow();
}

void RedPasta::OnEndDrag() {
    // Measured before restore, while the topping is still where it was dropped: 1.9 away is
    // accepted, exactly 2 is not.
    if (stage_ == Stage::Asking && drag_.distance2D(TopObj1) < kDropDistance) {
        stage_ = Stage::Topped;
        TopObj1->setActive(true);
        CurrObj->setActive(false);
        HintRecord::finished();
        NextObj->setActive(true);
    }
    // Runs after an accepted drop too, so the drag is also wound up for the topping that was just
    // hidden.
    drag_.restore();
}
