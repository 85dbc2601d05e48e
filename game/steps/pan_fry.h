#pragma once
// The base of the two-stage pan scenes (ChakalaFry, FishFry): first the oil is dragged to the pan
// and pours while a loop sound plays, then the food goes in and fries. Both timed stages advance
// scaleVal by 0.005 a tick of the fixed 60 Hz game step and end when it passes 0.95: 191 ticks,
// about 3.2 s, at any frame rate. The oil is item 0; the hand first slides from OilProps to the
// pan.
//
// A step says what happens when the oil has poured (oilPoured), on every frying tick (fryTick)
// and when the food is fried (fried); its drop operation hands item 0 to dropOil().
#include "game/steps/drag_step.h"
#include "game/steps/fixed_ticks.h"

class PanFry : public DragStep {
    COOKLING_COMPONENT(PanFry, DragStep)
    static void reflect(engine::Reflector<PanFry>& r);

    // ---- editor fields
    engine::ObjectRef Pan;        // drop target of the oil and the food
    engine::ObjectRef OilObj;     // the oil layer in the pan; grows while the oil pours
    engine::ObjectRef OilAnim;    // the pouring animation
    engine::ObjectRef Nextbtn;    // shown when the step is done
    engine::ObjectRef OilProps;   // start of the first hand hint (the oil)
    engine::ObjectRef SmokePart;  // smoke, from the oil drop to the end of the scene
    Objects BeforeFry;            // the raw food in the pan
    Objects AfterFry;             // the fried food
    bool OnOil = false;           // the oil is pouring
    bool OnFry = false;           // the food is frying
    float scaleVal = 0;           // progress of the running stage

    void start() override;
    void update() override;

    static constexpr float kStageStep = 0.005f;  // progress per tick
    static constexpr float kStageEnd = 0.95f;    // a stage is over once progress passes this

protected:
    PanFry() : DragStep(true) {}

    // The current item is the oil and has reached the pan.
    void dropOil();
    // Starts the frying of what is in the pan, with the frying sound.
    void startFrying();

    virtual void oilPoured() = 0;
    virtual void fryTick() {}
    virtual void fried() = 0;

    static constexpr int kOilItem = 0;

private:
    void tick();

    FixedTicks ticks_;
};
