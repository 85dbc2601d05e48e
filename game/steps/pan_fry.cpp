/*
 * Runs the pouring and frying stages of a pan scene on one shared progress value, scaleVal.
 * dropOil and startFrying raise a flag, update turns frame time into ticks, and tick advances the
 * raised stage and calls the derived step's hook when it ends. Pouring has to come first, since
 * its end puts scaleVal back to 0 for frying.
 */
#include "game/steps/pan_fry.h"

#include "engine/core/field_codecs.h"
#include "game/menus/audio_clips.h"
#include "game/steps/emptied.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(PanFry)

namespace EM = ExtensionMethods;

void PanFry::reflect(engine::Reflector<PanFry>& r) {
    r.field("Pan", &PanFry::Pan)
        .field("OilObj", &PanFry::OilObj)
        .field("OilAnim", &PanFry::OilAnim)
        .field("Nextbtn", &PanFry::Nextbtn)
        .field("OilProps", &PanFry::OilProps)
        .field("SmokePart", &PanFry::SmokePart)
        .field("BeforeFry", &PanFry::BeforeFry)
        .field("AfterFry", &PanFry::AfterFry)
        .field("OnOil", &PanFry::OnOil)
        .field("OnFry", &PanFry::OnFry)
        .field("scaleVal", &PanFry::scaleVal);
}

void PanFry::start() { EM::arrowhandAnim(HandAnim, OilProps, Pan, EM::kHintTime); }

void PanFry::dropOil() {
    if (auto* s = steps::sounds()) s->PlayLoopSnd(clips::kPour);
    SmokePart->setActive(true);
    OilAnim->setActive(true);
    CurrObj->setActive(false);
    OnOil = true;
    EM::EnableDrag(CurrObj, false);
    ticks_.reset();
}

void PanFry::startFrying() {
    if (auto* s = steps::sounds()) s->PlayLoopSnd(clips::kSizzle);
    OnFry = true;
    ticks_.reset();
}

void PanFry::update() {
    if (!OnOil && !OnFry) return;
    // One long frame can give several ticks; the flags are checked before each, so leftover ticks
    // stop with the stage.
    for (int n = ticks_.advance(world().time().deltaTime); n > 0 && (OnOil || OnFry); --n) tick();
}

void PanFry::tick() {
    if (OnOil) {
        scaleVal += kStageStep;
        EM::SetScale(OilObj, scaleVal);
        if (scaleVal > kStageEnd) {
            scaleVal = 0;
            // Progress ends near 0.955, so the layer is snapped to full size.
            EM::SetScale(OilObj, 1);
            OnOil = false;
            steps::standBackPoured(CurrObj);  // the oil stands back in its place, no longer draggable
            OilAnim->setActive(false);
            if (auto* s = steps::sounds()) s->StopLoopSnd();
            // Comes last so that a step calling startFrying from here keeps its sizzle; frying
            // then gets its first advance within this same tick.
            oilPoured();
        }
    }
    if (OnFry) {
        scaleVal += kStageStep;
        fryTick();
        if (scaleVal > kStageEnd) {
            OnFry = false;
            if (auto* s = steps::sounds()) s->StopLoopSnd();
            fried();
        }
    }
}
