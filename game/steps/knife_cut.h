#pragma once
// The knife cutting step: the player drags the knife onto the plate; dropped closer than 2.0
// (in the x-y plane) the knife vanishes, the food's animator runs its cutting animation for one
// second and OnComplete is raised. Any other drop puts the knife back where it was picked up; the
// hand, hidden by the first drag event, does not come back.
#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/steps/drag_record.h"

class KnifeCut : public engine::Component {
    COOKLING_COMPONENT(KnifeCut, engine::Component)
    static void reflect(engine::Reflector<KnifeCut>& r);

    // ---- editor fields
    engine::ObjectRef HandAnim;   // the hand of the hint
    engine::ObjectRef ParentObj;  // parent while dragging
    engine::ObjectRef plate;      // drop target, end of the hint
    engine::ObjectRef Bread;      // the food, with the cutting animation on its Animator
    engine::ObjectRef Knife;      // start of the hint
    engine::SceneEvent OnComplete;
    engine::ObjectRef CurrObj;     // the object being dragged
    engine::ObjectRef TempParent;  // its parent before the drag
    int CurrId = 0;                // not used
    int TempIndex = 0;
    engine::Vec3 pos{};

    // ---- the knife's drag wiring
    void OnBeginDrag(engine::ObjectRef Obj);
    void OnDrag();
    void OnEndDrag();
    // Runs one second after an accepted drop.
    void FinishAnim();

    void start() override;

private:
    DragRecord drag_{CurrObj, TempParent, TempIndex, pos};
};
