#pragma once
// The fish frying step: the oil (item 0) goes into the pan and pours; then the two raw pieces
// (items 1 and 2, PlateFish) go into the pan, in either order, and once both are in they fry while
// the fried look (AfterFry, items 3 and 4, each with a fade group) fades in over the raw one;
// then the plate shows and the two fried pieces go onto it, in either order. The second piece on
// the plate shows the next button.
//
// The hand points at a piece still to be moved after each piece, whichever one the child moved.
#include "game/steps/pan_fry.h"

class FishFry : public PanFry {
    COOKLING_COMPONENT(FishFry, PanFry)
    static void reflect(engine::Reflector<FishFry>& r);

    // ---- editor fields
    engine::ObjectRef plate;  // the serving plate, shown once the pieces are fried
    Objects PlateArr;         // the two pieces shown on the plate
    Objects PlateFish;        // the raw pieces, items 1 and 2

    void OnEndDrag();

private:
    void oilPoured() override;
    void fryTick() override;
    void fried() override;
    void hintRawPiece() { hintPiece(PlateFish, {}, Pan); }
    void hintFriedPiece() { hintPiece(AfterFry, Pan, plate); }
};
