/*
 * Takes ingredients into the pan through a loop of drag, drop and timed pour. OnEndDrag accepts a
 * drop and schedules NextProps for the end of that pour; NextProps tidies up and calls ask for the
 * following number, or ends the step. CurrId and CurrObj, recorded when a drag begins, are read by
 * both the drop and the delayed call, so they must not change while a pour is running.
 */
#include "game/steps/garlic_step.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "game/menus/audio_clips.h"
#include "game/steps/emptied.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(GarlicStep1)

namespace EM = ExtensionMethods;
using engine::ObjectRef;
using steps::entry;
using steps::setActiveIfSet;

namespace {
constexpr float kDropDistance = 2;  // accepted strictly closer than this to the pan (x-y plane)
constexpr int kMixingProp = 2;      // mixes away ingredient 1's content
constexpr int kReplacedProp = 1;

constexpr const char* kFinishLine = "-------Finish-----------------";
}  // namespace

void GarlicStep1::reflect(engine::Reflector<GarlicStep1>& r) {
    r.field("HandAnim", &GarlicStep1::HandAnim)
        .field("ParentObj", &GarlicStep1::ParentObj)
        .field("PanObj", &GarlicStep1::PanObj)
        .field("NextBtn", &GarlicStep1::NextBtn)
        .field("MixPart", &GarlicStep1::MixPart)
        .field("AnimArr", &GarlicStep1::AnimArr)
        .field("PropsArr", &GarlicStep1::PropsArr)
        .field("MainContent", &GarlicStep1::MainContent)
        .field("TextArr", &GarlicStep1::TextArr)
        .field("AnimTime", &GarlicStep1::AnimTime)
        .field("CurrObj", &GarlicStep1::CurrObj)
        .field("TempParent", &GarlicStep1::TempParent)
        .field("CurrId", &GarlicStep1::CurrId)
        .field("TempIndex", &GarlicStep1::TempIndex)
        .field("pos", &GarlicStep1::pos)
        .method("OnBeginDrag", &GarlicStep1::OnBeginDrag)
        .method("OnDrag", &GarlicStep1::OnDrag)
        .method("OnEndDrag", &GarlicStep1::OnEndDrag)
        .method("NextProps", &GarlicStep1::NextProps);
}

// Ingredient 0 gets its text and hint here but no EnableDrag call, unlike those opened by ask, so
// the scene must leave it draggable.
void GarlicStep1::start() {
    setActiveIfSet(entry(TextArr, 0, "TextArr"), true);
    EM::arrowhandAnim(HandAnim, entry(PropsArr, 0, "PropsArr"), PanObj, EM::kHintTime);
}

void GarlicStep1::ask(int i) {
    const ObjectRef& prop = entry(PropsArr, i, "PropsArr");
    EM::EnableDrag(prop, true);
    setActiveIfSet(entry(TextArr, i, "TextArr"), true);
    EM::arrowhandAnim(HandAnim, prop, PanObj, EM::kHintTime);
}

void GarlicStep1::OnBeginDrag(ObjectRef obj) { drag_.beginItem(obj, HandAnim, TextArr, CurrId, ParentObj); }

void GarlicStep1::OnDrag() { drag_.followItem(HandAnim); }

void GarlicStep1::OnEndDrag() {
    const int i = CurrId;
    if (drag_.distance2D(PanObj) < kDropDistance) {
        const float t = entry(AnimTime, i, "AnimTime");
        // Hiding the ingredient and turning off its drag keeps a second drag of it from disturbing
        // the state NextProps will read.
        EM::EnableDrag(CurrObj, false);
        CurrObj->setActive(false);
        entry(AnimArr, i, "AnimArr")->setActive(true);
        EM::FadeTo(entry(MainContent, i, "MainContent"), 0, 1, t);
        const bool mixing = i == kMixingProp;
        if (mixing) {
            EM::FadeTo(entry(MainContent, kReplacedProp, "MainContent"), 1, 0, t);
            MixPart->setActive(true);
        }
        if (auto* s = steps::sounds()) s->PlayLoopSnd(mixing ? clips::kMix : clips::kPour);
        // The delay equals the fade time, so the content is due to be fully in when the next
        // ingredient opens.
        Invoke("NextProps", t);
    }
    // Reached by refused drops too: a miss clears the text and puts the ingredient back, still
    // draggable.
    setActiveIfSet(entry(TextArr, i, "TextArr"), false);
    drag_.restore();
}

void GarlicStep1::NextProps() {
    const int i = CurrId;
    if (auto* s = steps::sounds()) s->StopLoopSnd();
    entry(AnimArr, i, "AnimArr")->setActive(false);
    steps::standBackPoured(CurrObj);  // back in its place, no longer draggable
    // With three ingredients, 0 and 1 lead on to the next and 2 falls through to the ending. The
    // cast makes the subtraction signed.
    if (i < static_cast<int>(PropsArr.size()) - 1) {
        ask(i + 1);
        return;
    }
    MixPart->setActive(false);
    EM::Active(PropsArr, false);
    HintRecord::finished();
    NextBtn->setActive(true);
    engine::log::info(kFinishLine);
}
