#pragma once
// The staged mixing step: the player adds the table items to the bowl one at a time, in the order
// of their numbers. The items are shown in consecutive groups (sizes in ItemSeperator, one group
// of all items when empty): a group pops up, the hand shows the item asked for, each accepted
// item plays its adding animation and fades its result into the bowl, and when the group is done
// it shrinks away and the next one pops up. Accepting item MixingToolID starts the mixing
// visuals. After the last group OnComplete is raised; the scene then calls the ending operations
// (ShowDoneBtn, ShowFinalGroup -> LevelEnd, PlayReveal, hideObjAndShowPanel).
//
// levelName selects the special cases of a few dishes (see the .cpp). Arrays marked parallel
// are indexed by item number and must be at least as long as TableItems; their optional entries
// may be none. The step checks no configuration: a missing object or a short array stops the
// operation that meets it.
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "game/steps/drag_record.h"
#include "game/steps/group_walk.h"

class MixingManager : public engine::Component {
    COOKLING_COMPONENT(MixingManager, engine::Component)
    static void reflect(engine::Reflector<MixingManager>& r);

    using Objects = std::vector<engine::ObjectRef>;

    // ---- editor fields
    Objects groups;         // final presentation; ShowFinalGroup shows entry 1
    Objects TableItems;     // in the order the player adds them; renamed "0", "1", ... at start
    Objects BowlItems;      // parallel: each item's result in the bowl
    Objects BowlItemsAnim;  // parallel, optional entries: each item's adding animation
    Objects DragItems;      // parallel, optional entries: dragged in place of the table item
    Objects Arrow;          // not used
    Objects TextArr;        // parallel, optional entries: label shown while asked for or dragged
    engine::ObjectRef AD;   // optional
    engine::ObjectRef nextBtn;
    engine::ObjectRef doneBtn;
    engine::ObjectRef moreBtn;     // optional
    engine::ObjectRef MixPart;     // the mixing visuals
    engine::ObjectRef Bowl1;       // optional second bowl ("NoodlesStep2")
    engine::ObjectRef TempParent;  // parent of the dragged object before the drag
    engine::ObjectRef ParentObj;   // parent while dragging
    engine::ObjectRef Bowl;        // drop target, end of the hint
    engine::ObjectRef HandArrow;
    engine::ObjectRef curObj;  // the object being dragged
    engine::ObjectRef Panel;
    engine::Ref<engine::ParticleSystem> rewP;
    std::string skipObjects;  // digits: items whose result is not faded in at the drop
    std::string levelName;
    std::vector<int> ItemSeperator;
    int curDragID = 0;
    int askID = 0;
    int endIndx = 0;    // first item number after the current group
    int setCount = 0;   // current group
    int startIndx = 0;  // first item number of the current group
    int MixingToolID = 5;
    std::vector<float> AnimTime;  // parallel: adding time in seconds
    bool isOnStart = true;        // InitLevel runs by itself startDelay seconds after start
    float startDelay = 1;         // a scene whose table should not stand empty sets it shorter
    bool isWorking = false;       // not used
    bool isSkipped = false;
    bool isCustomMode = false;  // group changes go through CustomEvent
    float popSpeed = 1;
    float dist = 0;  // distance at the last drop
    engine::SceneEvent OnComplete;
    engine::SceneEvent OnNextFunStart;
    std::vector<engine::SceneEvent> CustomEvent;  // entry g after group g, in custom mode
    int curCount = 0;                             // items accepted so far = the next item asked for
    int TempIndex = 0;
    engine::Vec3 Pos{};

    // ---- called from the scene
    void BeginDragItems(engine::ObjectRef obj);
    void onDragItems();
    void DropItems();
    void InitLevel();
    void ProceedOncustomEvent();
    void ShowDoneBtn();
    void ShowFinalGroup();
    void LevelEnd();
    void hideObjAndShowPanel();
    void DishCooked();
    void PlayReveal(engine::ObjectRef obj);

    // ---- internal, some run as delayed calls by name
    void ShowNextItem();
    void checkLevelEnd();
    void DoRequiredAnim(int n);
    void resetTool();
    void StartMixing();

    void start() override;

private:
    bool isLevel(std::string_view name) const { return levelName == name; }
    void popGroup(GroupWalk::Range items, float startScale, float endScale);

    DragRecord drag_{curObj, TempParent, TempIndex, Pos};
    GroupWalk walk_{ItemSeperator, "ItemSeperator", setCount, startIndx, endIndx};
};
