#pragma once
// The pasta boiling step: CookFun (called by the scene) shows the loader and fills its bar for five
// seconds while the water fades out and the cooked pasta fades in; then the topping (TopObj) can be
// dragged onto the pasta. Dropped strictly closer than 2.0 to its place (TopObj1, in the x-y
// plane) the topping shows there and NextObj is shown; any other drop puts it back.
//
// The step runs once, in order: the topping is not draggable until the pasta is cooked (whatever
// the scene set), CookFun starts the cooking only the first time, and the topping is accepted only
// while it is asked for.
#include "engine/core/component.h"
#include "game/steps/drag_record.h"

class RedPasta : public engine::Component {
    COOKLING_COMPONENT(RedPasta, engine::Component)
    static void reflect(engine::Reflector<RedPasta>& r);

    // ---- editor fields
    engine::ObjectRef HandAnim;
    engine::ObjectRef Loader;
    engine::ObjectRef LoaderBar;  // grown to scale 1 over the cooking from the scale the scene gives it
    engine::ObjectRef CookedObj;  // the cooked pasta, faded in
    engine::ObjectRef TopObj;     // the topping to drag; start of the hint
    engine::ObjectRef TopObj1;    // the topping in place, hidden until the drop; target, end of the hint
    engine::ObjectRef WaterObj;   // faded out
    engine::ObjectRef ParentObj;  // parent while dragging
    engine::ObjectRef NextObj;    // shown once the topping is in place
    engine::ObjectRef CurrObj;    // the object being dragged
    engine::ObjectRef TempParent;
    int CurrId = 0;  // not used
    int TempIndex = 0;
    engine::Vec3 pos{};

    // ---- called from the scene
    void CookFun();
    void OnBeginDrag(engine::ObjectRef Obj);
    void OnDrag();
    void OnEndDrag();
    // The loader bar's tween ends (a callback, not a scene event).
    void OnComplete();

    void start() override;

    enum class Stage { Idle, Cooking, Asking, Topped };
    Stage stage() const { return stage_; }

private:
    DragRecord drag_{CurrObj, TempParent, TempIndex, pos};
    Stage stage_ = Stage::Idle;
};
