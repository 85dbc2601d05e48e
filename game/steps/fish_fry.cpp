/*
 * Chooses what a dropped item does from its number and its distance to the target, taking the step
 * from oil to raw pieces to fried pieces. OnEndDrag sets off the pouring and the frying, while
 * oilPoured and fried unlock the next items. placePiece tells the first of a pair from the second,
 * so the order of the two does not matter.
 */
#include "game/steps/fish_fry.h"

#include "engine/core/field_codecs.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(FishFry)

namespace EM = ExtensionMethods;

namespace {
// Item numbers: 0 the oil, 1 and 2 the raw pieces, 3 and 4 the fried pieces.
bool isRawPiece(int id) { return id == 1 || id == 2; }
bool isFriedPiece(int id) { return id == 3 || id == 4; }
}  // namespace

void FishFry::reflect(engine::Reflector<FishFry>& r) {
    r.field("plate", &FishFry::plate)
        .field("PlateArr", &FishFry::PlateArr)
        .field("PlateFish", &FishFry::PlateFish)
        .method("OnEndDrag", &FishFry::OnEndDrag);
}

void FishFry::OnEndDrag() {
    // Items 3 and 4 are measured against the plate and the other numbers against the pan, so a
    // fried piece let go over the pan simply returns to its place.
    if (isFriedPiece(CurrId)) {
        if (distanceTo(plate) < kDropDistance) {
            if (placePiece(PlateArr, "PlateArr")) {
                Nextbtn->setActive(true);
                hintsDone();
            } else {
                hintFriedPiece();
            }
        }
    } else if (distanceTo(Pan) < kDropDistance) {
        if (isRawPiece(CurrId)) {
            // Frying waits for both pieces: the first gives false and moves the hand to the other,
            // the second gives true.
            if (placePiece(BeforeFry, "BeforeFry")) startFrying();
            else hintRawPiece();
        } else if (CurrId == kOilItem) {
            dropOil();
        }
    }
    putBack();
}

void FishFry::oilPoured() {
    EM::EnableDrag(PlateFish, true);
    hintRawPiece();
}

void FishFry::fryTick() {
    // The fried pieces share one alpha, so they brown together.
    for (const engine::ObjectRef& piece : AfterFry) EM::setAlpha(piece, scaleVal);
}

void FishFry::fried() {
    steps::entry(BeforeFry, 0, "BeforeFry")->setActive(false);
    steps::entry(BeforeFry, 1, "BeforeFry")->setActive(false);
    // Set to exactly 1 so that the pieces end fully opaque whatever value the last tick left.
    EM::setAlpha(steps::entry(AfterFry, 0, "AfterFry"), 1);
    EM::setAlpha(steps::entry(AfterFry, 1, "AfterFry"), 1);
    EM::EnableDrag(AfterFry, true);
    plate->setActive(true);
    hintFriedPiece();
}
