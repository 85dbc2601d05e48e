#pragma once
// The noodle pan step: the player adds a fixed sequence of props (ingredients and tools) to the
// pan, one at a time, in the order of their numbers. Only the prop asked for is draggable. An
// accepted prop plays its adding animation while its result fades into the pan; the first three
// pour (looping sound 0), prop 3 drops in once and stays off the table, prop 4 stirs (looping
// sound 1) and mixes away the results of props 2 and 3. After the last prop's adding time every
// prop, every adding animation and the plate go away and OnComplete is raised.
//
// A drop away from the pan puts the prop back; its label and the hand come back after the prop's
// adding time, unless the child picks something up before then.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/steps/drag_record.h"

class NoodleMix : public engine::Component {
    COOKLING_COMPONENT(NoodleMix, engine::Component)
    static void reflect(engine::Reflector<NoodleMix>& r);

    using Objects = std::vector<engine::ObjectRef>;

    // ---- editor fields
    engine::ObjectRef HandAnim;    // the hand of the hint
    engine::ObjectRef pan;         // drop target, end of the hint
    engine::ObjectRef plate;       // hidden when the step ends
    engine::ObjectRef ParentObj;   // parent while dragging
    Objects PropsArr;              // in the order they are added; each named with its number
    Objects AnimArr;               // by prop: adding animation
    Objects BowlItems;             // by prop: result in the pan
    Objects TextArr;               // by prop, optional entries: label
    std::vector<float> AnimTime;   // by prop: adding time in seconds
    int curCount = 0;              // props accepted so far = the prop asked for
    engine::ObjectRef CurrObj;     // the object being dragged
    engine::ObjectRef TempParent;  // its parent before the drag
    int CurrId = 0;                // number of the dragged prop
    int TempIndex = 0;
    engine::Vec3 pos{};
    engine::SceneEvent OnComplete;

    // ---- the props' drag wiring
    void OnBeginDrag(engine::ObjectRef Obj);
    void OnDrag();
    void OnEndDrag();
    // Runs when an accepted prop's adding time is over: the next prop, or the end.
    void ResetFun();
    // Runs a while after a rejected drop: the label and the hand for the prop asked for again.
    void HintAgain();

    void start() override;

private:
    void ask();

    DragRecord drag_{CurrObj, TempParent, TempIndex, pos};
};
