#pragma once
// The frying mix: the player adds the table items to the pan (the hit area) one at a time, group
// by group (sizes in SeparateArr, one group of all items when empty), in the order the hand asks
// for them. Groups are simply shown and hidden. Each accepted item plays its adding animation and
// fades in its share of the contents for AnimTime whole seconds; a mixing item (MixVal 1) also
// shows the mixing visuals and can replace the earlier contents by its mixed contents. When the
// last item accepted has LoaderArr 1, the step ends on the loader: the bar fills over five
// seconds while the finished dish fades in, then the next button shows and OnComplete is raised;
// otherwise OnComplete is raised at once.
//
// The items must be named with their numbers ("0", "1", ...). Arrays indexed by item number must
// be at least as long as TableItems; their optional entries may be none. The step checks no other
// configuration: a missing object or a short array stops the operation that meets it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/steps/drag_record.h"
#include "game/steps/group_walk.h"

class NewMixingManager : public engine::Component {
    COOKLING_COMPONENT(NewMixingManager, engine::Component)
    static void reflect(engine::Reflector<NewMixingManager>& r);

    using Objects = std::vector<engine::ObjectRef>;

    // ---- editor fields
    engine::ObjectRef HandAnim;
    engine::ObjectRef ParentObj;    // parent while dragging
    engine::ObjectRef BowlHit;      // drop target, end of the hint
    engine::ObjectRef NextBtn;      // shown when the loader is done
    engine::ObjectRef Loader;       // shown while the bar fills
    engine::ObjectRef LoaderBar;    // grown along x from 0 to 1
    engine::ObjectRef FinalOutPut;  // the finished dish, faded in during the loader
    engine::ObjectRef Mixpart;      // shown while a mixing item is added
    engine::ObjectRef LoaderPart;   // optional, shown with the loader
    Objects TableItems;             // in the order the hint asks for them
    Objects MainContent;            // by item: its share of the contents in the pan
    Objects CurrAnim;               // by item: its adding animation
    Objects InVisCurrItems;         // by item, optional: hidden once the item is added
    Objects MixInc;                 // by item, optional: a mixing item's mixed contents
    Objects AnimContentInVis;       // by item, optional: a filled image that empties as the contents fill
    Objects TextArr;                // by item, optional: the item's label
    std::vector<int> AnimTime;      // by item: adding time in whole seconds
    std::vector<int> MixVal;        // by item: 1 for a mixing item
    std::vector<int> SeparateArr;   // group sizes
    std::vector<int> LoaderArr;     // by item: 1 when ending on it starts the loader
    engine::ObjectRef CurrObj;      // the object being dragged
    engine::ObjectRef TempParent;   // its parent before the drag
    int CurrId = 0;                 // number of the item dragged (the last accepted once done)
    int TempIndex = 0;
    int endIndx = 0;    // first item number after the current group
    int setCount = 0;   // current group
    int curCount = 0;   // items accepted so far = the next item asked for
    int startIndx = 0;  // first item number of the current group
    engine::Vec3 Pos{};
    engine::SceneEvent OnComplete;
    float startDelay = 1;  // seconds from start to InitLevel; shorter where the table should not stand empty

    // ---- the items' drag wiring
    void OnBeginDrag(engine::ObjectRef obj);
    void OnDrag();
    void OnEndDrag();

    // ---- internal, some run as delayed calls or tween callbacks by name
    void InitLevel();
    void ShowNextItem();
    void checkLevelEnd();
    void NextStep();
    void ValueUpdateFun();
    void FryComplete();

    void start() override;

private:
    void showGroup(GroupWalk::Range items, bool on);
    void startLoader();

    DragRecord drag_{CurrObj, TempParent, TempIndex, Pos};
    GroupWalk walk_{SeparateArr, "SeparateArr", setCount, startIndx, endIndx};
};
