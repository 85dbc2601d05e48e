#pragma once
// The oven step: the player opens the oven (OpenOwen, a tap), drags the dish (item 0, Bowl1) into
// it, watches the loader bar fill for five seconds while the door is shut and the cooked look fades
// in, and then drags the baked dish (item 1, OwenBowl) out to the place the dish stood, where the
// served dish (Finalcooked) appears and OnComplete is raised.
//
// The two dishes are named "0" and "1" in the scene; each is accepted strictly closer than 3.0 to
// its own target in the x-y plane. The oven goes through its states once, in order: OpenOwen acts
// only while it waits to be opened, a dish is accepted only in its own turn, and the bar's end
// opens the oven only while it bakes, so a tap mid-bake or after baking, or a stray callback,
// changes nothing. While the dish bakes the shut door neither pulses nor counts as a way on.
#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/steps/drag_record.h"

class OwenFun : public engine::Component {
    COOKLING_COMPONENT(OwenFun, engine::Component)
    static void reflect(engine::Reflector<OwenFun>& r);

    // ---- editor fields
    engine::ObjectRef HandAnim;
    engine::ObjectRef ParentObj;  // parent while dragging
    engine::ObjectRef OwenHit;    // the oven's drop area: target of item 0, start of the second hint
    engine::ObjectRef OwenBowl;   // the dish inside the oven, item 1
    engine::ObjectRef Loader;
    engine::ObjectRef LoaderBar;  // grown to scale 1 over the bake from the scale the scene gives it
    engine::ObjectRef OpenDoor;
    engine::ObjectRef CloseDoor;
    engine::ObjectRef OwenCookedObj;  // the cooked look, faded in while baking
    engine::ObjectRef Bowl1;          // the dish before baking, item 0; its place is item 1's target
    engine::ObjectRef Finalcooked;    // the served dish
    engine::ObjectRef CurrObj;        // the object being dragged
    engine::ObjectRef TempParent;
    int CurrId = 0;  // number of the dragged item
    int TempIndex = 0;
    engine::Vec3 Pos{};
    engine::SceneEvent OnComplete;  // the dish has been taken out

    // ---- called from the scene
    void OpenOwen();
    void OnBeginDrag(engine::ObjectRef obj);
    void OnDrag();
    void OnEndDrag();
    // The loader bar's tween ends.
    void CompleteCooked();

    enum class Stage { Closed, Open, Baking, Baked, Served };
    Stage stage() const { return stage_; }

private:
    void quietDoor();  // the shut door while the dish bakes

    DragRecord drag_{CurrObj, TempParent, TempIndex, Pos};
    Stage stage_ = Stage::Closed;
};
