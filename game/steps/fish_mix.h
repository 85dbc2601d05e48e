#pragma once
// The fish mixing step: the two raw pieces (PropsArr) go into the bowl, in either order; the
// second starts the loader, whose bar grows to full size in 5 s and then calls OnComplete; the
// two pieces in the bowl (MixArr) then become draggable and go onto the plate, in either order,
// and the second one shows the next button. The raw pieces' drag ends call OnEndDrag, the mixed
// pieces' OnEndDrag1.
//
// The hand points at a piece still to be moved after each piece, whichever one the child moved.
#include "game/steps/drag_step.h"

class FishMix : public DragStep {
    COOKLING_COMPONENT(FishMix, DragStep)
    static void reflect(engine::Reflector<FishMix>& r);

    FishMix() : DragStep(false) {}

    // ---- editor fields
    engine::ObjectRef Bowl;   // target of the raw pieces
    engine::ObjectRef plate;  // target of the mixed pieces
    engine::ObjectRef NextBtn;
    engine::ObjectRef Loader;     // shown while the mix runs
    engine::ObjectRef LoaderBar;  // grows to full scale in 5 s
    Objects PropsArr;             // the raw pieces, draggable from the start
    Objects MixArr;               // the two pieces shown in the bowl; draggable once mixed
    Objects MixArr1;              // the two pieces shown on the plate
    engine::SpritePtr FishSpr;    // not used
    bool FishMixMasala = false;   // not used

    void OnEndDrag();   // a raw piece is let go
    void OnComplete();  // the loader is full
    void OnEndDrag1();  // a mixed piece is let go

    void start() override;

private:
    void hintRawPiece() { hintPiece(PropsArr, {}, Bowl); }
    void hintMixedPiece() { hintPiece(MixArr, Bowl, plate); }
};
