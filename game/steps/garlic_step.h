#pragma once
// The garlic preparation step: a fixed sequence of ingredients (PropsArr, each named with its
// number) goes into the pan one at a time. Only the current ingredient can be dragged, and the
// hand and its instruction text point it out. Dropped closer than 2.0 to the pan (x-y plane) it
// pours: its pouring animation shows, its content fades into the pan and a loop sound plays, for
// the ingredient's own AnimTime; then the next ingredient becomes draggable. Ingredient 2 also
// fades out ingredient 1's content, starts the mixing effect and plays the mixing loop. After the
// last ingredient every ingredient hides and the next button shows.
#include <vector>

#include "engine/core/component.h"
#include "game/steps/drag_record.h"

class GarlicStep1 : public engine::Component {
    COOKLING_COMPONENT(GarlicStep1, engine::Component)
    static void reflect(engine::Reflector<GarlicStep1>& r);

    using Objects = std::vector<engine::ObjectRef>;

    // ---- editor fields
    engine::ObjectRef HandAnim;
    engine::ObjectRef ParentObj;  // parent while dragging, drawn above the rest
    engine::ObjectRef PanObj;     // target of every ingredient
    engine::ObjectRef NextBtn;
    engine::ObjectRef MixPart;     // the mixing effect, from ingredient 2 on until the end
    Objects AnimArr;               // per ingredient: its pouring animation
    Objects PropsArr;              // the ingredients in order; only ingredient 0 starts draggable
    Objects MainContent;           // per ingredient: its content in the pan, faded in
    Objects TextArr;               // per ingredient, optional: its instruction text
    std::vector<float> AnimTime;   // per ingredient: seconds of pouring, fade and loop sound
    engine::ObjectRef CurrObj;     // the ingredient dragged (or last dropped)
    engine::ObjectRef TempParent;  // its parent before the drag
    int CurrId = 0;
    int TempIndex = 0;
    engine::Vec3 pos{};

    // ---- the ingredients' drag wiring
    void OnBeginDrag(engine::ObjectRef obj);
    void OnDrag();
    void OnEndDrag();
    // Runs when an ingredient's pouring time ends.
    void NextProps();

    void start() override;

private:
    void ask(int i);

    DragRecord drag_{CurrObj, TempParent, TempIndex, pos};
};
