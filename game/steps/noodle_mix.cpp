#include "game/steps/noodle_mix.h"

#include "engine/core/field_codecs.h"
#include "game/menus/audio_clips.h"
#include "game/steps/emptied.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(NoodleMix)

namespace EM = ExtensionMethods;
using engine::ObjectRef;
using steps::entry;
using steps::setActiveIfSet;

namespace {
constexpr float kDropDistance = 2;  // accepted strictly closer than this to the pan (x-y plane)

// The props with a part of their own.
constexpr int kDroppedProp = 3;  // drops in with one sound and does not come back to the table
constexpr int kMixingProp = 4;   // stirs, mixing away the results of props 2 and 3
}  // namespace

void NoodleMix::reflect(engine::Reflector<NoodleMix>& r) {
    r.field("HandAnim", &NoodleMix::HandAnim)
        .field("pan", &NoodleMix::pan)
        .field("plate", &NoodleMix::plate)
        .field("ParentObj", &NoodleMix::ParentObj)
        .field("PropsArr", &NoodleMix::PropsArr)
        .field("AnimArr", &NoodleMix::AnimArr)
        .field("BowlItems", &NoodleMix::BowlItems)
        .field("TextArr", &NoodleMix::TextArr)
        .field("AnimTime", &NoodleMix::AnimTime)
        .field("curCount", &NoodleMix::curCount)
        .field("CurrObj", &NoodleMix::CurrObj)
        .field("TempParent", &NoodleMix::TempParent)
        .field("CurrId", &NoodleMix::CurrId)
        .field("TempIndex", &NoodleMix::TempIndex)
        .field("pos", &NoodleMix::pos)
        .field("OnComplete", &NoodleMix::OnComplete)
        .method("OnBeginDrag", &NoodleMix::OnBeginDrag)
        .method("OnDrag", &NoodleMix::OnDrag)
        .method("OnEndDrag", &NoodleMix::OnEndDrag)
        .method("ResetFun", &NoodleMix::ResetFun)
        .method("HintAgain", &NoodleMix::HintAgain);
}

void NoodleMix::start() {
    for (int i = 0; i < static_cast<int>(PropsArr.size()); ++i) {
        entry(AnimArr, i, "AnimArr")->setActive(false);
        entry(BowlItems, i, "BowlItems")->setActive(false);
        EM::EnableDrag(PropsArr[i], false);
    }
    ask();
}

// Makes the prop asked for draggable and shows its label and the hand.
void NoodleMix::ask() {
    const ObjectRef& prop = entry(PropsArr, curCount, "PropsArr");
    EM::EnableDrag(prop, true);
    setActiveIfSet(entry(TextArr, curCount, "TextArr"), true);
    EM::arrowhandAnim(HandAnim, prop, pan, EM::kHintTime);
}

void NoodleMix::OnBeginDrag(ObjectRef Obj) {
    // The child is at it again: the hint after an earlier miss is not needed any more.
    CancelInvoke("HintAgain");
    drag_.beginItem(Obj, HandAnim, TextArr, CurrId, ParentObj);
}

void NoodleMix::OnDrag() { drag_.followItem(HandAnim); }

void NoodleMix::OnEndDrag() {
    // Only the prop asked for is draggable, so its number is not compared with curCount.
    const bool accepted = drag_.distance2D(pan) < kDropDistance;
    const float time = entry(AnimTime, CurrId, "AnimTime");
    if (accepted) {
        ++curCount;
        const ObjectRef& result = entry(BowlItems, CurrId, "BowlItems");
        result->setActive(true);
        EM::FadeTo(result, 0, 1, time);
        if (CurrId == kMixingProp) {
            EM::FadeTo(entry(BowlItems, 3, "BowlItems"), 1, 0, time);
            EM::FadeTo(entry(BowlItems, 2, "BowlItems"), 1, 0, time);
        }
        if (auto* s = steps::sounds()) {
            if (CurrId >= 0 && CurrId < kDroppedProp) s->PlayLoopSnd(clips::kPour);
            else if (CurrId == kDroppedProp) s->DropSnd();
            else if (CurrId == kMixingProp) s->PlayLoopSnd(clips::kMix);
        }
        entry(AnimArr, CurrId, "AnimArr")->setActive(true);
        EM::EnableDrag(CurrObj, false);
        CurrObj->setActive(false);
    }
    setActiveIfSet(entry(TextArr, CurrId, "TextArr"), false);
    // Only an accepted prop moves the step on when its adding time is over. A miss just brings the
    // hint back after as long, and that is called off as soon as the child picks something up, so
    // it never cuts into a later prop's adding time.
    Invoke(accepted ? "ResetFun" : "HintAgain", time);
    drag_.restore();
}

void NoodleMix::ResetFun() {
    if (auto* s = steps::sounds()) s->StopLoopSnd();
    if (curCount < static_cast<int>(PropsArr.size())) {
        if (CurrId != kDroppedProp) steps::standBackPoured(entry(PropsArr, CurrId, "PropsArr"));  // back on the table
        entry(AnimArr, CurrId, "AnimArr")->setActive(false);
        ask();
        return;
    }
    for (size_t i = 0; i < PropsArr.size(); ++i) {
        PropsArr[i]->setActive(false);
        AnimArr[i]->setActive(false);
    }
    plate->setActive(false);
    HintRecord::finished();
    OnComplete.invoke();
}

void NoodleMix::HintAgain() {
    setActiveIfSet(entry(TextArr, curCount, "TextArr"), true);
    EM::arrowhandAnim(HandAnim, entry(PropsArr, curCount, "PropsArr"), pan, EM::kHintTime);
}
