#pragma once
// The pan frying step of the crispy chicken: the oil (item 0) goes into the pan and pours, then
// the plate of chicken (item 1), draggable only once the oil is in, goes into the pan and fries;
// the fried chicken and the next button show at the end. Each item's instruction (TextArr, by
// item number) shows while it is asked for and while it is held.
#include "game/steps/pan_fry.h"

class ChakalaFry : public PanFry {
    COOKLING_COMPONENT(ChakalaFry, PanFry)
    static void reflect(engine::Reflector<ChakalaFry>& r);

    // ---- editor fields
    engine::ObjectRef PlateChicken;  // the food plate, item 1
    engine::ObjectRef MixPart;       // shown while the food fries
    Objects TextArr;                 // instruction per item number; entries may be none

    void OnBeginDrag(engine::ObjectRef obj);
    void OnEndDrag();

    void start() override;

private:
    void oilPoured() override;
    void fried() override;
    void showText(int item, bool on) const;
};
