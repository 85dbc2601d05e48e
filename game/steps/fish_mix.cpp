/*
 * Takes two pieces through two rounds of the same pair logic, first to the bowl and then to the
 * plate, with a timed loader between them. The second piece in the bowl starts the loader, and its
 * completion unlocks the bowl's pictures as the items of the second round.
 */
#include "game/steps/fish_mix.h"

#include "engine/core/field_codecs.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(FishMix)

namespace EM = ExtensionMethods;

namespace {
constexpr float kMixTime = 5;  // seconds for the loader bar to fill
}

void FishMix::reflect(engine::Reflector<FishMix>& r) {
    r.field("Bowl", &FishMix::Bowl)
        .field("plate", &FishMix::plate)
        .field("NextBtn", &FishMix::NextBtn)
        .field("Loader", &FishMix::Loader)
        .field("LoaderBar", &FishMix::LoaderBar)
        .field("PropsArr", &FishMix::PropsArr)
        .field("MixArr", &FishMix::MixArr)
        .field("MixArr1", &FishMix::MixArr1)
        .field("FishSpr", &FishMix::FishSpr)
        .field("FishMixMasala", &FishMix::FishMixMasala)
        .method("OnEndDrag", &FishMix::OnEndDrag)
        .method("OnComplete", &FishMix::OnComplete)
        .method("OnEndDrag1", &FishMix::OnEndDrag1);
}

void FishMix::start() { hintRawPiece(); }

void FishMix::OnEndDrag() {
    if (distanceTo(Bowl) < kDropDistance) {
        if (placePiece(MixArr, "MixArr")) {
            Loader->setActive(true);
            // The callback is given by name, so the string has to stay in step with the method
            // registered in reflect.
            EM::scaleTo(LoaderBar, 1, 1, 1, kMixTime, objectRef(), "OnComplete");
        } else {
            hintRawPiece();
        }
    }
    putBack();
}

void FishMix::OnComplete() {
    Loader->setActive(false);
    // MixArr changes roles here: its entries were the pictures placePiece showed in the bowl, and
    // are now the items dragged out of it.
    EM::EnableDrag(MixArr, true);
    hintMixedPiece();
}

// This step does not number its items, so the handler a piece is wired to, not CurrId, tells mixed
// pieces from raw ones.
void FishMix::OnEndDrag1() {
    if (distanceTo(plate) < kDropDistance) {
        if (placePiece(MixArr1, "MixArr1")) {
            NextBtn->setActive(true);
            hintsDone();
        } else {
            hintMixedPiece();
        }
    }
    putBack();
}
