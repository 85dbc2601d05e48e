/*
 * Adds items to a bowl in number order, switching whole groups on and off, and can close with a
 * timed loader. An accepted drop starts the item's effects and schedules NextStep, which cleans
 * up, and ShowNextItem, which asks for the next item or calls checkLevelEnd at the end of a group.
 * CurrId and CurrObj describe the item being added from its drag until NextStep is done, while
 * curCount is already one ahead. The final item decides whether OnComplete is raised at once or
 * after the loader, from FryComplete.
 */
#include "game/steps/new_mixing_manager.h"

#include "engine/core/field_codecs.h"
#include "engine/ui/image.h"
#include "game/menus/audio_clips.h"
#include "game/steps/emptied.h"
#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

COOKLING_DEFINE_COMPONENT(NewMixingManager)

namespace EM = ExtensionMethods;
using engine::ObjectRef;
using steps::entry;
using steps::setActiveIfSet;

namespace {
constexpr float kDropDistance = 3;  // accepted strictly closer than this to the hit area (x-y plane)
constexpr float kLoaderTime = 5;    // the bar fills
constexpr float kDishFadeTime = 4;  // the dish is fully shown a second before the bar is full
constexpr int kMixing = 1;          // MixVal of a mixing item
constexpr int kEndsOnLoader = 1;    // LoaderArr of an item that ends on the loader
}  // namespace

void NewMixingManager::reflect(engine::Reflector<NewMixingManager>& r) {
    r.parallel({"TableItems", "MainContent", "CurrAnim", "InVisCurrItems", "MixInc", "AnimContentInVis", "TextArr",
                "AnimTime", "MixVal", "LoaderArr"});
    r.field("HandAnim", &NewMixingManager::HandAnim)
        .field("ParentObj", &NewMixingManager::ParentObj)
        .field("BowlHit", &NewMixingManager::BowlHit)
        .field("NextBtn", &NewMixingManager::NextBtn)
        .field("Loader", &NewMixingManager::Loader)
        .field("LoaderBar", &NewMixingManager::LoaderBar)
        .field("FinalOutPut", &NewMixingManager::FinalOutPut)
        .field("Mixpart", &NewMixingManager::Mixpart)
        .field("LoaderPart", &NewMixingManager::LoaderPart)
        .field("TableItems", &NewMixingManager::TableItems)
        .field("MainContent", &NewMixingManager::MainContent)
        .field("CurrAnim", &NewMixingManager::CurrAnim)
        .field("InVisCurrItems", &NewMixingManager::InVisCurrItems)
        .field("MixInc", &NewMixingManager::MixInc)
        .field("AnimContentInVis", &NewMixingManager::AnimContentInVis)
        .field("TextArr", &NewMixingManager::TextArr)
        .field("AnimTime", &NewMixingManager::AnimTime)
        .field("MixVal", &NewMixingManager::MixVal)
        .field("SeparateArr", &NewMixingManager::SeparateArr)
        .field("LoaderArr", &NewMixingManager::LoaderArr)
        .field("CurrObj", &NewMixingManager::CurrObj)
        .field("TempParent", &NewMixingManager::TempParent)
        .field("CurrId", &NewMixingManager::CurrId)
        .field("TempIndex", &NewMixingManager::TempIndex)
        .field("endIndx", &NewMixingManager::endIndx)
        .field("setCount", &NewMixingManager::setCount)
        .field("curCount", &NewMixingManager::curCount)
        .field("startIndx", &NewMixingManager::startIndx)
        .field("Pos", &NewMixingManager::Pos)
        .field("OnComplete", &NewMixingManager::OnComplete)
        .field("startDelay", &NewMixingManager::startDelay)
        .method("OnBeginDrag", &NewMixingManager::OnBeginDrag)
        .method("OnDrag", &NewMixingManager::OnDrag)
        .method("OnEndDrag", &NewMixingManager::OnEndDrag)
        .method("InitLevel", &NewMixingManager::InitLevel)
        .method("ShowNextItem", &NewMixingManager::ShowNextItem)
        .method("checkLevelEnd", &NewMixingManager::checkLevelEnd)
        .method("NextStep", &NewMixingManager::NextStep)
        .method("ValueUpdateFun", &NewMixingManager::ValueUpdateFun)
        .method("FryComplete", &NewMixingManager::FryComplete);
}

// ---- start-up and groups

void NewMixingManager::start() {
    // Unlike MixingManager::start, this leaves the names as the scene set them, and hides items by
    // switching them off instead of scaling them to 0.
    for (const ObjectRef& item : TableItems) {
        item->setActive(false);
        EM::EnableDrag(item, false);
    }
    for (const ObjectRef& content : MainContent) content->setActive(false);
    Invoke("InitLevel", startDelay);
}

void NewMixingManager::InitLevel() {
    // With six items in groups of four and two, this shows items 0 to 3 and the group's end is 4;
    // items 4 and 5 stay off until checkLevelEnd.
    showGroup(walk_.start(static_cast<int>(TableItems.size())), true);
    ShowNextItem();
}

void NewMixingManager::showGroup(GroupWalk::Range items, bool on) {
    for (int i = items.from; i < items.to; ++i) entry(TableItems, i, "TableItems")->setActive(on);
}

void NewMixingManager::ShowNextItem() {
    // Tested before the item is looked up: after the last item curCount equals the size of
    // TableItems, and the lookup would run past the end.
    if (walk_.groupDone(curCount)) {
        checkLevelEnd();
        return;
    }
    const ObjectRef& item = entry(TableItems, curCount, "TableItems");
    EM::EnableDrag(item, true);
    EM::arrowhandAnim(HandAnim, item, BowlHit, EM::kHintTime);
    setActiveIfSet(entry(TextArr, curCount, "TextArr"), true);
}

void NewMixingManager::checkLevelEnd() {
    const GroupWalk::Change change = walk_.finishGroup();
    if (change.last) {
        showGroup(change.done, false);
        HintRecord::finished();
        // CurrId still names the last item accepted, since its drag went off at the drop and no
        // other item is draggable. Its entry alone picks the ending; the entries of earlier items
        // are not read.
        if (entry(LoaderArr, CurrId, "LoaderArr") == kEndsOnLoader) startLoader();
        else OnComplete.invoke();
        return;
    }
    GroupWalk::announce(change);
    showGroup(change.done, false);
    showGroup(change.next, true);
    // Moves the group end forward first; otherwise ShowNextItem would find the old group done and
    // call this again.
    walk_.enterNext();
    ShowNextItem();
}

// ---- the drag

void NewMixingManager::OnBeginDrag(ObjectRef obj) { drag_.beginItem(obj, HandAnim, TextArr, CurrId, ParentObj); }

void NewMixingManager::OnDrag() { drag_.followItem(HandAnim); }

// Whichever draggable item reaches the pan is accepted; only the item asked for is draggable.
void NewMixingManager::OnEndDrag() {
    if (drag_.distance2D(BowlHit) < kDropDistance) {
        const int id = CurrId;
        const float time = static_cast<float>(entry(AnimTime, id, "AnimTime"));
        ++curCount;
        // With this drag off, CurrId and CurrObj hold until NextStep, and ValueUpdateFun can rely
        // on CurrId throughout the fade.
        EM::EnableDrag(CurrObj, false);
        CurrObj->setActive(false);
        entry(CurrAnim, id, "CurrAnim")->setActive(true);
        const ObjectRef& content = entry(MainContent, id, "MainContent");
        EM::FadeTo(content, 0, 1, time);
        if (entry(AnimContentInVis, id, "AnimContentInVis"))
            EM::ValueUpdate(content, 0, 1, time, objectRef(), "ValueUpdateFun");
        const bool mixing = entry(MixVal, id, "MixVal") == kMixing;
        if (auto* s = steps::sounds()) s->PlayLoopSnd(mixing ? clips::kMix : clips::kPour);
        if (mixing) {
            Mixpart->setActive(true);
            if (const ObjectRef& mixed = entry(MixInc, id, "MixInc")) EM::FadeTo(mixed, 0, 1, time);
        }
        setActiveIfSet(entry(TextArr, id, "TextArr"), false);
        // Both are due at the same time, and NextStep has to go first: it stops this item's sound
        // and puts the item back before ShowNextItem can switch off its group or start the loader.
        Invoke("NextStep", time);
        Invoke("ShowNextItem", time);
    }
    drag_.restore();
}

// ---- adding an item

void NewMixingManager::ValueUpdateFun() {
    // Takes the alpha the content shows now, so the fill falls as the content appears: alpha 0.25
    // gives a fill of 0.75. The content must carry an Image.
    const float shown = entry(MainContent, CurrId, "MainContent")->requireComponent<engine::Image>().renderAlpha();
    EM::FillValue(entry(AnimContentInVis, CurrId, "AnimContentInVis"), 1 - shown);
}

void NewMixingManager::NextStep() {
    if (auto* s = steps::sounds()) s->StopLoopSnd();
    // For a mixing item 3 with a MixInc entry, contents 0 to 2 go off while its own stays; without
    // that entry the separate contents remain.
    if (entry(MixVal, CurrId, "MixVal") == kMixing) {
        // The separate contents give way to the mixed contents.
        if (entry(MixInc, CurrId, "MixInc"))
            for (int i = 0; i < CurrId; ++i) entry(MainContent, i, "MainContent")->setActive(false);
        Mixpart->setActive(false);
    }
    steps::standBackPoured(CurrObj);  // back in its place, no longer draggable
    entry(CurrAnim, CurrId, "CurrAnim")->setActive(false);
    setActiveIfSet(entry(InVisCurrItems, CurrId, "InVisCurrItems"), false);
}

// ---- the loader

void NewMixingManager::startLoader() {
    setActiveIfSet(LoaderPart, true);
    Loader->setActive(true);
    // Only x starts at 0, so the bar grows along one axis. The end of that growth calls
    // FryComplete, which makes the bar the clock for this ending.
    EM::SetScale(LoaderBar, 0, 1, 1);
    EM::scaleTo(LoaderBar, 1, 1, 1, kLoaderTime, objectRef(), "FryComplete");
    EM::FadeTo(FinalOutPut, 0, 1, kDishFadeTime);
}

void NewMixingManager::FryComplete() {
    setActiveIfSet(LoaderPart, false);
    Loader->setActive(false);
    // NextBtn is shown only on the loader's path; the direct ending in checkLevelEnd just raises
    // OnComplete.
    NextBtn->setActive(true);
    OnComplete.invoke();
}
