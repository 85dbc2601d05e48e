/*
 * Feeds table items into a bowl in numerical order, group by group. start hides the items and
 * InitLevel opens the first group; from then on ShowNextItem asks for an item, DropItems accepts
 * it, and DoRequiredAnim plays its effects and schedules resetTool and ShowNextItem again. When
 * curCount reaches the end of the group, ShowNextItem hands over to checkLevelEnd, which opens
 * another group, waits for the scene to call ProceedOncustomEvent, or raises OnComplete. curCount
 * counts accepted items while askID names the item last asked for, and the gap between them marks
 * an item still being added.
 */
#include "game/steps/mixing_manager.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/menus/audio_clips.h"
#include "game/steps/emptied.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(MixingManager)

namespace EM = ExtensionMethods;
using engine::ObjectRef;
using steps::entry;
using steps::itemNumber;
using steps::setActiveIfSet;

namespace {
constexpr float kDropDistance = 3;  // accepted strictly closer than this to the bowl
constexpr float kMixFadeTime = 3;   // the earlier results fade out while mixing
constexpr float kFinalStartScale = 0.5f;
constexpr float kFinalGrowTime = 2;

constexpr const char* kDishCooked = "Dish Cooked";
constexpr const char* kCallLine = "--------------------------Call----------------------";
constexpr const char* kNextItemLine =
    "---------------------------------------------------------if---------------------";
constexpr const char* kNextFunLine =
    "---------------------------------------------------------if-11111111111111111--------------------";

// Levels with special cases.
constexpr std::string_view kNoodles2 = "NoodlesStep2";
constexpr std::string_view kNoodles3 = "NoodlesStep3";
constexpr std::string_view kGarlicRice2 = "GarlicFriedRiceStep2";
constexpr std::string_view kPasta1 = "ItalienPastaStep1";
constexpr std::string_view kChakala2 = "ChakalaMix2";
constexpr std::string_view kFishFryScene = "FishFry";  // a scene name, not a level name

void setActive(const ObjectRef& o, bool on) { o->setActive(on); }

// Each character is one item number, so "12" in skipObjects means items 1 and 2, and items from 10
// up cannot be listed. Any other character throws when ShowNextItem reads the string.
int digitOf(char c) {
    if (c < '0' || c > '9')
        throw std::invalid_argument(std::string("skipObjects holds '") + c + "', not a decimal digit");
    return c - '0';
}
}  // namespace

// Invoke and scaleTo are given method names as strings, such as "resetTool" and "LevelEnd", so a
// renamed method needs its entry here and those strings changed together.
void MixingManager::reflect(engine::Reflector<MixingManager>& r) {
    r.parallel({"TableItems", "BowlItems", "BowlItemsAnim", "DragItems", "TextArr", "AnimTime"});
    r.field("groups", &MixingManager::groups)
        .field("TableItems", &MixingManager::TableItems)
        .field("BowlItems", &MixingManager::BowlItems)
        .field("BowlItemsAnim", &MixingManager::BowlItemsAnim)
        .field("DragItems", &MixingManager::DragItems)
        .field("Arrow", &MixingManager::Arrow)
        .field("TextArr", &MixingManager::TextArr)
        .field("AD", &MixingManager::AD)
        .field("nextBtn", &MixingManager::nextBtn)
        .field("doneBtn", &MixingManager::doneBtn)
        .field("moreBtn", &MixingManager::moreBtn)
        .field("MixPart", &MixingManager::MixPart)
        .field("Bowl1", &MixingManager::Bowl1)
        .field("TempParent", &MixingManager::TempParent)
        .field("ParentObj", &MixingManager::ParentObj)
        .field("Bowl", &MixingManager::Bowl)
        .field("HandArrow", &MixingManager::HandArrow)
        .field("curObj", &MixingManager::curObj)
        .field("Panel", &MixingManager::Panel)
        .field("rewP", &MixingManager::rewP)
        .field("skipObjects", &MixingManager::skipObjects)
        .field("levelName", &MixingManager::levelName)
        .field("ItemSeperator", &MixingManager::ItemSeperator)
        .field("curDragID", &MixingManager::curDragID)
        .field("askID", &MixingManager::askID)
        .field("endIndx", &MixingManager::endIndx)
        .field("setCount", &MixingManager::setCount)
        .field("startIndx", &MixingManager::startIndx)
        .field("MixingToolID", &MixingManager::MixingToolID)
        .field("AnimTime", &MixingManager::AnimTime)
        .field("isOnStart", &MixingManager::isOnStart)
        .field("startDelay", &MixingManager::startDelay)
        .field("isWorking", &MixingManager::isWorking)
        .field("isSkipped", &MixingManager::isSkipped)
        .field("isCustomMode", &MixingManager::isCustomMode)
        .field("popSpeed", &MixingManager::popSpeed)
        .field("dist", &MixingManager::dist)
        .field("OnComplete", &MixingManager::OnComplete)
        .field("OnNextFunStart", &MixingManager::OnNextFunStart)
        .field("CustomEvent", &MixingManager::CustomEvent)
        .field("curCount", &MixingManager::curCount)
        .field("TempIndex", &MixingManager::TempIndex)
        .field("Pos", &MixingManager::Pos)
        .method("BeginDragItems", &MixingManager::BeginDragItems)
        .method("onDragItems", &MixingManager::onDragItems)
        .method("DropItems", &MixingManager::DropItems)
        .method("InitLevel", &MixingManager::InitLevel)
        .method("ProceedOncustomEvent", &MixingManager::ProceedOncustomEvent)
        .method("ShowDoneBtn", &MixingManager::ShowDoneBtn)
        .method("ShowFinalGroup", &MixingManager::ShowFinalGroup)
        .method("LevelEnd", &MixingManager::LevelEnd)
        .method("hideObjAndShowPanel", &MixingManager::hideObjAndShowPanel)
        .method("DishCooked", &MixingManager::DishCooked)
        .method("PlayReveal", &MixingManager::PlayReveal)
        .method("ShowNextItem", &MixingManager::ShowNextItem)
        .method("checkLevelEnd", &MixingManager::checkLevelEnd)
        .method("DoRequiredAnim", &MixingManager::DoRequiredAnim)
        .method("resetTool", &MixingManager::resetTool)
        .method("StartMixing", &MixingManager::StartMixing);
}

// ---- start-up and groups

void MixingManager::start() {
    engine::log::info(kDishCooked);
    for (int i = 0; i < static_cast<int>(TableItems.size()); ++i) {
        const ObjectRef& item = TableItems[i];
        // BeginDragItems reads the item number back from this name, so renaming an item later
        // would break its link to the parallel arrays.
        item->setName(std::to_string(i));
        EM::SetScale(item, 0);
        EM::EnableDrag(item, false);
        setActive(entry(BowlItems, i, "BowlItems"), false);
        setActiveIfSet(entry(BowlItemsAnim, i, "BowlItemsAnim"), false);
    }
    if (isLevel(kNoodles2) && Bowl1) EM::SetScale(Bowl1, 0);
    // With isOnStart false nothing here opens the first group; the scene has to call InitLevel.
    if (isOnStart) Invoke("InitLevel", startDelay);
}

void MixingManager::InitLevel() {
    // For sizes {3, 2} and five items the range is 0 to 3, exclusive, and endIndx is 3, so the
    // third accepted item completes the group.
    const GroupWalk::Range first = walk_.start(static_cast<int>(TableItems.size()));
    popGroup(first, 0, 1);
    if (isLevel(kNoodles2) && Bowl1) EM::popUp(Bowl1, 0, 1, popSpeed);
    ShowNextItem();
}

void MixingManager::popGroup(GroupWalk::Range items, float startScale, float endScale) {
    for (int i = items.from; i < items.to; ++i)
        EM::popUp(entry(TableItems, i, "TableItems"), startScale, endScale, popSpeed);
}

void MixingManager::ShowNextItem() {
    // Cleared for each item, then set again below if its number is listed; DoRequiredAnim reads it
    // at the drop.
    isSkipped = false;
    if (walk_.groupDone(curCount)) {
        checkLevelEnd();
        return;
    }
    const ObjectRef& item = entry(TableItems, curCount, "TableItems");
    EM::EnableDrag(item, true);
    EM::arrowhandAnim(HandArrow, item, Bowl, EM::kHintTime);
    // Where the table item is hidden and its stand-in stands in for it, the finger picks up the
    // stand-in: that is what the idle hint waits on and what the autoplay drags.
    const ObjectRef& standIn = entry(DragItems, curCount, "DragItems");
    if (standIn && !item->activeInHierarchy()) HintRecord::expect(standIn, Bowl);
    setActiveIfSet(entry(TextArr, curCount, "TextArr"), true);
    // Written only here, so at a group change askID still names the last item added. With askID 2
    // and curCount 3, DropItems refuses every drop until the next group's first item is asked for.
    askID = curCount;
    for (char c : skipObjects)
        if (digitOf(c) == askID) isSkipped = true;
}

void MixingManager::checkLevelEnd() {
    const GroupWalk::Change change = walk_.finishGroup();
    if (change.last) {
        popGroup(change.done, 1, 0);
        HintRecord::finished();
        OnComplete.invoke();
        return;
    }
    const int g = change.group;
    // Custom mode alone does not make the step wait: the event for this group must also have a
    // persistent listener. Outside custom mode CustomEvent is not read, so it may be empty.
    const bool waitForScene = isCustomMode && entry(CustomEvent, g, "CustomEvent").persistentCount() > 0;
    // The listener must not call ProceedOncustomEvent from inside this invoke: the loop below
    // would then set inactive the very items it had just shown.
    if (waitForScene) CustomEvent[g].invoke();
    GroupWalk::announce(change);
    popGroup(change.done, 1, 0);

    for (int i = change.next.from; i < change.next.to; ++i) {
        const ObjectRef& item = entry(TableItems, i, "TableItems");
        if (waitForScene) {
            // The scene's custom-event work brings these items back, then calls ProceedOncustomEvent.
            item->setActive(false);
            continue;
        }
        // A custom-mode group with no custom work shows the next items as any other group does:
        // left inactive, they could not be dragged while the hand points at them.
        if (!isCustomMode) {
            engine::log::info(kNextItemLine);
            if (isLevel(kNoodles3) || isLevel(kGarlicRice2)) {
                engine::log::info(kNextFunLine);
                // Raised once per item of the next group, so a group of three raises it three
                // times.
                OnNextFunStart.invoke();
            }
        }
        EM::popUp(item, 0, 1, popSpeed);
    }
    if (waitForScene) return;
    // The group has to change before the next item is asked for. With curCount 3 and endIndx still
    // 3, ShowNextItem would take the group for finished and come straight back here.
    walk_.enterNext();
    ShowNextItem();
}

void MixingManager::ProceedOncustomEvent() {
    // The upcoming range counts from the current group, so it must be read before enterNext moves
    // on, or the group after the intended one would pop up.
    popGroup(walk_.upcoming(), 0, 1);
    walk_.enterNext();
    ShowNextItem();
}

// ---- the drag

void MixingManager::BeginDragItems(ObjectRef obj) {
    EM::HideHand(HandArrow);
    curDragID = steps::itemNumber(obj);
    ObjectRef dragged = obj;
    if (const ObjectRef& standIn = entry(DragItems, curDragID, "DragItems")) {
        standIn->setActive(true);
        dragged = standIn;
    }
    setActiveIfSet(entry(TextArr, curDragID, "TextArr"), true);
    drag_.begin(dragged, ParentObj);
}

void MixingManager::onDragItems() { drag_.follow(); }

void MixingManager::DropItems() {
    // Depth counts here: an item 2 units off in the plane and 2.5 in depth is about 3.2 away and
    // is refused.
    dist = drag_.distance3D(Bowl);
    engine::log::info(std::to_string(askID) + "-" + std::to_string(curDragID));
    // curCount == askID: the item asked for is not being added already (its adding time, askID
    // still naming it), so a second drop never counts it twice.
    if (dist < kDropDistance && curDragID == askID && curCount == askID) {
        ++curCount;
        const bool altLoop = (isLevel(kPasta1) && (curDragID == 12 || curDragID == 3)) ||
                             (isLevel(kChakala2) && (curDragID == 7 || curDragID == 2));
        if (auto* s = steps::sounds()) s->PlayLoopSnd(altLoop ? clips::kMix : clips::kPour);
        EM::EnableDrag(curObj, false);
        curObj->setActive(false);
        // A stand-in was dragged in place of its table item, which stays on the table (a plate the
        // carrots were lifted from): it is done with too, or picking it up would bring the
        // stand-in back.
        EM::EnableDrag(entry(TableItems, curDragID, "TableItems"), false);
        DoRequiredAnim(curDragID);
    }
    // Runs for refused drops as well; the item then goes back with its drag still on, ready for
    // another try.
    setActiveIfSet(entry(TextArr, curDragID, "TextArr"), false);
    drag_.restore();
}

// ---- adding an item

void MixingManager::DoRequiredAnim(int n) {
    const float time = entry(AnimTime, n, "AnimTime");
    const ObjectRef& result = entry(BowlItems, n, "BowlItems");
    // The skip affects only the result's appearance; the animation, sound and timing run as usual.
    if (!isSkipped) {
        engine::log::info(kCallLine);
        result->setActive(true);
        EM::FadeTo(result, 0, 1, time);
    }
    // Some dishes replace earlier results with this one.
    if (n == 2 && isLevel(kChakala2)) {
        EM::FadeTo(entry(BowlItems, 0, "BowlItems"), 1, 0, time);
        EM::FadeTo(entry(BowlItems, 1, "BowlItems"), 1, 0, time);
    }
    if (n == 3 && isLevel(kGarlicRice2)) {
        EM::FadeTo(entry(BowlItems, 1, "BowlItems"), 1, 0, time);
        EM::FadeTo(entry(BowlItems, 2, "BowlItems"), 1, 0, time);
    }
    setActiveIfSet(entry(BowlItemsAnim, n, "BowlItemsAnim"), true);
    // Both calls fall due together and must run in this order. ShowNextItem overwrites askID,
    // after which resetTool would tidy up the new item and take away the drag it had just been
    // given.
    Invoke("resetTool", time);
    Invoke("ShowNextItem", time);
    if (n == MixingToolID) StartMixing();
}

void MixingManager::resetTool() {
    if (auto* s = steps::sounds()) s->StopLoopSnd();
    // askID still names the item whose adding time just ended (ShowNextItem runs after this);
    // curDragID may already name an item grabbed since.
    const int id = askID;
    setActive(entry(BowlItems, id, "BowlItems"), true);  // a skipped result appears now, unfaded
    const ObjectRef& item = entry(TableItems, id, "TableItems");
    steps::standBackPoured(item);  // back on the table
    // These items do not stay on the table, so they are hidden again after standBackPoured has put
    // them back.
    if ((isLevel(kNoodles2) || isLevel(kGarlicRice2)) && (id == 1 || id == 2)) item->setActive(false);
    if (isLevel(kNoodles3) && id == 8) item->setActive(false);
    setActiveIfSet(entry(BowlItemsAnim, id, "BowlItemsAnim"), false);
}

void MixingManager::StartMixing() {
    const bool fishFry = world().scenes().activeSceneName() == kFishFryScene;
    if (auto* s = steps::sounds()) s->PlayLoopSnd(fishFry ? clips::kSizzle : clips::kMix);
    // With MixingToolID 5, results 0 to 4 fade out; result 5, the tool's own, is not touched.
    for (int i = 0; i < MixingToolID; ++i) EM::FadeTo(entry(BowlItems, i, "BowlItems"), 1, 0, kMixFadeTime);
    MixPart->setActive(true);
}

// ---- ending operations

void MixingManager::ShowDoneBtn() { doneBtn->setActive(true); }

void MixingManager::ShowFinalGroup() {
    doneBtn->setActive(false);
    // The groups go off before entry 1 comes on, because that entry is in the same array.
    EM::Active(groups, false);
    const ObjectRef& group = entry(groups, 1, "groups");
    group->setActive(true);
    EM::SetScale(group, kFinalStartScale);
    // Grows from 0.5 to full size in 2 seconds; LevelEnd is called when the growth ends, so the
    // buttons wait for it.
    EM::scaleTo(group, 1, 1, 1, kFinalGrowTime, objectRef(), "LevelEnd");
}

void MixingManager::LevelEnd() {
    // AD and moreBtn may be none, nextBtn may not.
    setActiveIfSet(AD, true);
    setActiveIfSet(moreBtn, true);
    nextBtn->setActive(true);
}

void MixingManager::hideObjAndShowPanel() { Panel->setActive(true); }

void MixingManager::DishCooked() { engine::log::info(kDishCooked); }

void MixingManager::PlayReveal(ObjectRef obj) {
    // The effect is moved before it plays, so it starts at the place of obj.
    rewP->transform().setPosition(obj->transform().position());
    rewP->Play();
}
