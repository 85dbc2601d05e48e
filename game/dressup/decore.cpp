/*
 * Runs the decoration panel, the dragging of its items and the hint that follows progress. Opening
 * a category names each panel slot after its item number; starting a drag reads that number back,
 * and the drop uses it together with the open category to choose the look and the dish slot.
 * CheckArr holds the progress that both the done button and the hint go by.
 */
#include "game/dressup/decore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/dressup/hint.h"
#include "game/menus/settings_manager.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(Decore)

namespace EM = ExtensionMethods;

namespace {
constexpr float kDropDistance = 2;  // accepted strictly closer than this to the dish, in x and y
constexpr int kBurst = 150;         // particles of a successful drop
template <class T>
bool inside(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size());
}
SettingsManager* sounds() { return SettingsManager::Instance.get(); }
}  // namespace

void Decore::reflect(engine::Reflector<Decore>& r) {
    r.parallel({"panel2Spr", "MainSpr"});
    r.field("FinalObj", &Decore::FinalObj)
        .field("DoneBtn", &Decore::DoneBtn)
        .field("Panel2", &Decore::Panel2)
        .field("Part", &Decore::Part)
        .field("panel2content", &Decore::panel2content)
        .field("MaincontentArr", &Decore::MaincontentArr)
        .field("panel2Spr", &Decore::panel2Spr)
        .field("MainSpr", &Decore::MainSpr)
        .field("CheckArr", &Decore::CheckArr)
        .field("CategoryBtns", &Decore::CategoryBtns)
        .field("HandAnim", &Decore::HandAnim)
        .method("Panel2BtnClick", &Decore::Panel2BtnClick)
        .method("OnBeginDrag", &Decore::OnBeginDrag)
        .method("OnDrag", &Decore::OnDrag)
        .method("OnEndDrag", &Decore::OnEndDrag)
        .method("ShowHint", &Decore::ShowHint)
        .method("EndHint", &Decore::EndHint);
}

void Decore::warn(const std::string& what) const { engine::log::warning("Decore on " + object().path() + ": " + what); }

void Decore::start() { ShowHint(); }

void Decore::Panel2BtnClick(int n) {
    if (auto* s = sounds()) s->BtnClickSnd();
    // Category 2 starts at sprite 8, so with four panel slots the list must hold at least 12.
    // Checking the whole range before touching anything keeps the panel and currBtn in step.
    int first = kItemsPerCategory * n;
    if (n < 0 || n >= static_cast<int>(CheckArr.size()) ||
        first + static_cast<int>(panel2content.size()) > static_cast<int>(panel2Spr.size())) {
        warn("category " + std::to_string(n) + " has no items in panel2Spr (" + std::to_string(panel2Spr.size()) +
             " sprites); the panel stays as it is");
        return;
    }
    EM::Active(Panel2, true);
    currBtn = n;
    for (size_t i = 0; i < panel2content.size(); ++i) {
        engine::ObjectRef slot = panel2content[i];
        auto& image = slot->requireComponent<engine::Image>();
        image.sprite = panel2Spr[static_cast<size_t>(first) + i];
        image.SetNativeSize();
        // The second slot of category 2 becomes "9", the number OnBeginDrag takes from it.
        slot->setName(std::to_string(first + static_cast<int>(i)));
    }
    ShowHint();
}

void Decore::OnBeginDrag(engine::ObjectRef Obj) {
    int id = 0;
    if (!dressup::numberInName(Obj->name(), id)) {
        warn("\"" + Obj->name() + "\" shows no item; it cannot be dragged");
        // Clearing the object makes the following OnDrag and OnEndDrag calls do nothing, instead
        // of moving the item of an earlier drag.
        CurrObj = {};
        return;
    }
    CurrObj = Obj;
    CurrId = id;
    // The place must be saved before OnDrag moves the slot, as OnEndDrag puts it back there.
    pos = Obj->transform().position();
    if (HandAnim) EM::HideHand(HandAnim);
}

void Decore::OnDrag() {
    if (CurrObj) EM::getMousePosition(CurrObj);
}

void Decore::OnEndDrag() {
    if (!CurrObj) return;
    engine::Vec3 a = CurrObj->transform().position(), b = FinalObj->transform().position();
    // This is the straight-line distance with z left out: an item 1.5 off in both x and y is about
    // 2.12 away and misses.
    if (std::hypot(a.x - b.x, a.y - b.y) < kDropDistance) {
        // All three indices are checked before anything changes, so a bad number cannot leave a
        // half-made placement.
        if (!inside(MainSpr, CurrId) || !inside(MaincontentArr, currBtn) || !inside(CheckArr, currBtn)) {
            warn("item " + std::to_string(CurrId) + " of category " + std::to_string(currBtn) +
                 " has no look on the dish; the dish stays as it is");
        } else {
            if (auto* s = sounds()) s->DropSnd();
            if (Part) Part->Emit(kBurst);
            engine::ObjectRef slot = MaincontentArr[static_cast<size_t>(currBtn)];
            slot->setActive(true);
            slot->requireComponent<engine::Image>().sprite = MainSpr[static_cast<size_t>(CurrId)];
            CheckArr[static_cast<size_t>(currBtn)] = 1;
            // A category decorated again just stays at 1, so replacing an item does not bring the
            // button any sooner.
            if (std::count(CheckArr.begin(), CheckArr.end(), 1) == static_cast<long>(CheckArr.size()))
                EM::Active(DoneBtn, true);
        }
    }
    CurrObj->transform().setPosition(pos);
    ShowHint();
}

void Decore::EndHint() { dressup::askNothing(HandAnim); }

// Asks for one thing at a time, working from the first category still at 0. With CheckArr 1, 0, 1
// that is category 1: its first item if the panel is open on it, otherwise its button, and nothing
// if it has none.
void Decore::ShowHint() {
    auto next = std::find(CheckArr.begin(), CheckArr.end(), 0);
    if (next == CheckArr.end()) {
        if (DoneBtn && DoneBtn->activeSelf()) return dressup::askFor(HandAnim, DoneBtn, DoneBtn);
        return dressup::askNothing(HandAnim);
    }
    int c = static_cast<int>(next - CheckArr.begin());
    if (Panel2 && Panel2->activeSelf() && currBtn == c && !panel2content.empty())
        return dressup::askFor(HandAnim, panel2content.front(), FinalObj);
    if (inside(CategoryBtns, c))
        return dressup::askFor(HandAnim, CategoryBtns[static_cast<size_t>(c)], CategoryBtns[static_cast<size_t>(c)]);
    dressup::askNothing(HandAnim);
}
