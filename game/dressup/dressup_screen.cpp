/*
 * Runs the dress-up room from part buttons through item buttons to a drop on the model. start()
 * hides the panels and clears the visit's progress, and StartDressup then builds the part buttons
 * and restores stored sprites. A tap on a part button sets CurPartID, which selects the items on
 * panel 3, and each item button carries its sprite index as its object name. A drag reads that
 * name into CurDragIndex, and the drop test writes that sprite into the slot of CurPartID.
 * Navigation and drops end in ShowHint, which works out the next step afresh from the current
 * pages and the dressed_ flags.
 */
#include "game/dressup/dressup_screen.h"

#include <algorithm>
#include <charconv>

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/dressup/hint.h"
#include "game/dressup/paging.h"
#include "game/dressup/stored_look.h"
#include "game/toolkit/custom_drag.h"
#include "game/toolkit/extension_methods.h"

COOKLING_DEFINE_COMPONENT(DressupScreen)

using engine::PlayerPrefs;

namespace EM = ExtensionMethods;

namespace {
constexpr float kReturnTime = 0.3f;  // the item button's glide back
template <class T>
bool inside(const std::vector<T>& v, int i) {
    // The cast to int keeps the comparison signed, so a negative index fails the first test and an
    // empty list rejects every index.
    return i >= 0 && i < static_cast<int>(v.size());
}
}  // namespace

// The parse must use up the whole name: "12" gives 12, while "", "12a" and a number too large for
// int return false. A minus sign is accepted, so "-1" succeeds and callers must test the range
// themselves. After a false result `out` must not be used, as "12a" still leaves 12 in it.
bool dressup::numberInName(const std::string& name, int& out) {
    const char* end = name.data() + name.size();
    auto r = std::from_chars(name.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

void DressupScreen::reflect(engine::Reflector<DressupScreen>& r) {
    r.field("Panel2", &DressupScreen::Panel2)
        .field("Panel3", &DressupScreen::Panel3)
        .field("Panel2Btn", &DressupScreen::Panel2Btn)
        .field("RunObj", &DressupScreen::RunObj)
        .field("InvisObj1", &DressupScreen::InvisObj1)
        .field("InvisObj2", &DressupScreen::InvisObj2)
        .field("HandAnim", &DressupScreen::HandAnim)
        .field("FinishBtn", &DressupScreen::FinishBtn)
        .field("ModelParts", &DressupScreen::ModelParts)
        .field("Panel3Btns", &DressupScreen::Panel3Btns)
        .field("Panel2PrevNextBtns", &DressupScreen::Panel2PrevNextBtns)
        .field("Panel3PrevNextBtns", &DressupScreen::Panel3PrevNextBtns)
        .field("HitValue", &DressupScreen::HitValue)
        .field("Panel3CountSingle", &DressupScreen::Panel3CountSingle)
        .field("LevelName", &DressupScreen::LevelName)
        .field("Panel2Breakup", &DressupScreen::Panel2Breakup)
        .field("Panel3BreakupSingle", &DressupScreen::Panel3BreakupSingle)
        .field("Panel3BreakupMultiple", &DressupScreen::Panel3BreakupMultiple)
        .field("Panel2BtnSpr", &DressupScreen::Panel2BtnSpr)
        .field("ModelPartsSpr", &DressupScreen::ModelPartsSpr)
        .field("DefaultStart", &DressupScreen::DefaultStart)
        .field("isFakeDressup", &DressupScreen::isFakeDressup)
        .field("Panel3MultipleCount", &DressupScreen::Panel3MultipleCount)
        .field("SaveSpriteMode", &DressupScreen::SaveSpriteMode)
        .field("ResetAll", &DressupScreen::ResetAll)
        .field("Panel2BtnSpacing", &DressupScreen::Panel2BtnSpacing)
        .method("StartDressup", &DressupScreen::StartDressup)
        .method("Panel2BtnPrevNext", &DressupScreen::Panel2BtnPrevNext)
        .method("Panel2ButtonClick", &DressupScreen::Panel2ButtonClick)
        .method("Panel3BtnPrevNext", &DressupScreen::Panel3BtnPrevNext)
        .method("BeginDragButton", &DressupScreen::BeginDragButton)
        .method("OnDrag", &DressupScreen::OnDrag)
        .method("EndDragButton", &DressupScreen::EndDragButton)
        .method("ShowHint", &DressupScreen::ShowHint);
}

void DressupScreen::warn(const std::string& what) const {
    engine::log::warning(classInfo().name + " on " + object().path() + ": " + what);
}

int DressupScreen::partCount() const { return static_cast<int>(ModelParts.size()); }

std::string DressupScreen::partKey(int PartID) const { return dressup::partKey(LevelName, PartID); }

void DressupScreen::SetDressPartID(int PartID, int Value) { PlayerPrefs::SetInt(partKey(PartID), Value); }

// Returns -1 when nothing is stored, the same marker that dressup::wearStored skips.
int DressupScreen::GetDressPartID(int PartID) const { return PlayerPrefs::GetInt(partKey(PartID), -1); }

void DressupScreen::EnableItems(const engine::ObjectRef& obj, bool mode) {
    if (obj) obj->setActive(mode);
}

void DressupScreen::start() {
    // Only this screen's own choices go: the volumes, the chosen dish and the other switches are
    // the player's, not the screen's.
    if (ResetAll) forgetStoredParts();
    EnableItems(Panel2, false);
    EnableItems(Panel3, false);
    // Must come before StartDressup, whose ShowHint reads these flags to find the first undressed
    // part. Stored looks do not set them, so a restored part still counts as undressed on this
    // visit.
    dressed_.assign(ModelParts.size(), false);
    if (DefaultStart) StartDressup();
}

void DressupScreen::forgetStoredParts() const {
    // Takes the larger of the slot count and the part button count, so keys are cleared for either
    // list: with 6 slots and 8 button sprites, parts 0 to 7 are forgotten.
    int n = std::max(partCount(), static_cast<int>(Panel2BtnSpr.size()));
    for (int p = 0; p < n; ++p) PlayerPrefs::DeleteKey(partKey(p));
}

void DressupScreen::StartDressup() {
    // A fake dress-up builds no part buttons, so Panel2SlideIndex stays empty and ShowHint goes
    // straight to its FinishBtn branch.
    if (!isFakeDressup) {
        SetupPanel2Btns();
        EnableItems(Panel2, true);
    }
    if (SaveSpriteMode) restoreStoredParts();
    ShowHint();
}

void DressupScreen::restoreStoredParts() {
    dressup::wearStored(LevelName, ModelParts, ModelPartsSpr, [this](const std::string& w) { warn(w); });
}

// ---- panel 2: the part buttons

void DressupScreen::SetupPanel2Btns() {
    // Removes the copies of an earlier run, so that calling StartDressup again does not double the
    // buttons.
    for (auto& b : Panel2Btns) engine::World::current().destroy(b);
    Panel2Btns.clear();
    engine::ObjectRef parent = Panel2Btn->transform().parent();
    for (size_t i = 0; i < Panel2BtnSpr.size(); ++i) {
        engine::ObjectRef b = CreateItems(Panel2Btn, Panel2BtnSpr[i], true, parent);
        b->setActive(true);
        // Panel2ButtonClick reads the part number back from behind the dash, so this name and that
        // parser must change together.
        b->setName("PartBtn-" + std::to_string(i));
        Panel2Btns.push_back(b);
    }
    // "44" gives 0, 4, 8: page k runs from entry k up to, but not including, entry k + 1. The last
    // entry is the total that the next test compares with the buttons really made.
    Panel2SlideIndex = dressup::pageStarts(Panel2Breakup);
    if (Panel2SlideIndex.back() > static_cast<int>(Panel2Btns.size()))
        warn("Panel2Breakup \"" + Panel2Breakup + "\" pages " + std::to_string(Panel2SlideIndex.back()) +
             " part buttons, there are " + std::to_string(Panel2Btns.size()));
    // Each page lays its buttons out from the template's place.
    engine::Vec2 first = Panel2Btn->requireComponent<engine::RectTransform>().anchoredPosition();
    // Positions restart on each page. With "44" and the default spacing, button 5 is the second of
    // page 1 and stands 200 units below the template's place, just as button 1 does on page 0.
    for (size_t k = 0; k + 1 < Panel2SlideIndex.size(); ++k)
        for (int i = Panel2SlideIndex[k]; i < Panel2SlideIndex[k + 1] && i < static_cast<int>(Panel2Btns.size()); ++i)
            Panel2Btns[static_cast<size_t>(i)]->requireComponent<engine::RectTransform>().setAnchoredPosition(
                first + Panel2BtnSpacing * static_cast<float>(i - Panel2SlideIndex[k]));
    Panel2Count = 0;
    // One page per character of the string, which is one less than the entries in
    // Panel2SlideIndex; this is why Panel2Count + 1 is a valid index there.
    Panel2MaxCount = static_cast<int>(Panel2Breakup.size());
    showPanel2Page();
}

void DressupScreen::showPanel2Page() {
    // With no pages both bounds are 0 and the loop below hides every button. Buttons past the last
    // page's end are hidden on all pages too.
    int from = Panel2MaxCount > 0 ? Panel2SlideIndex[static_cast<size_t>(Panel2Count)] : 0;
    int to = Panel2MaxCount > 0 ? Panel2SlideIndex[static_cast<size_t>(Panel2Count) + 1] : 0;
    for (int i = 0; i < static_cast<int>(Panel2Btns.size()); ++i)
        Panel2Btns[static_cast<size_t>(i)]->setActive(i >= from && i < to);
    showArrows(Panel2PrevNextBtns, Panel2Count, Panel2MaxCount);
}

void DressupScreen::showArrows(const Objects& arrows, int page, int pageCount) const {
    dressup::Arrows a = dressup::arrowsFor(page, pageCount);
    // The arrow lists may be short or empty; an arrow that is absent is skipped.
    if (arrows.size() > 0) EnableItems(arrows[0], a.previous);
    if (arrows.size() > 1) EnableItems(arrows[1], a.next);
}

void DressupScreen::Panel2BtnPrevNext(int n) {
    // 1 goes forward; any other value goes back.
    int page = Panel2Count + (n == 1 ? 1 : -1);
    if (page < 0 || page >= Panel2MaxCount) return;  // no page that way: the arrow is not shown
    Panel2Count = page;
    showPanel2Page();
    ShowHint();
}

void DressupScreen::Panel2ButtonClick(engine::ObjectRef obj) {
    const std::string& name = obj->name();
    auto dash = name.find('-');
    int part = -1;
    // The tests run from left to right, so `part` is compared only after a successful parse. With
    // Panel3MultipleCount the part also needs its own breakup string, because panel3Breakup
    // indexes that list without a test.
    if (dash == std::string::npos || !dressup::numberInName(name.substr(dash + 1), part) || part < 0 ||
        part >= partCount() || (Panel3MultipleCount && !inside(Panel3BreakupMultiple, part))) {
        warn("\"" + name + "\" names no part of this screen; the item panel stays as it is");
        return;
    }
    // Set before the calls below, since the hook, the paging and the hint all read it. A rejected
    // button returns earlier and leaves the previous part chosen.
    CurPartID = part;
    onPartChosen();
    EnableItems(Panel3, true);
    // Resets to page 0 first, because ShowPanel3Buttons reads the page sizes and page number set
    // here.
    ResetPanel3ButtonCounts();
    ShowPanel3Buttons();
    ShowHint();
}

// ---- panel 3: the item buttons of the chosen part

const std::string& DressupScreen::panel3Breakup() const {
    return Panel3MultipleCount ? Panel3BreakupMultiple[static_cast<size_t>(CurPartID)] : Panel3BreakupSingle;
}

void DressupScreen::ResetPanel3ButtonCounts() {
    const std::string& b = panel3Breakup();
    Panel3SlideIndex.clear();
    std::vector<int> starts = dressup::pageStarts(b);
    // Turns running sums back into page sizes: 0, 4, 8 becomes 4, 4. Unlike Panel2SlideIndex, this
    // list holds one entry per page and no total.
    for (size_t k = 0; k + 1 < starts.size(); ++k) Panel3SlideIndex.push_back(starts[k + 1] - starts[k]);
    // "Buttons" is not a number, so BeginDragButton refuses a button until ShowPanel3Buttons names
    // it after an item. This wipes the numbers left by the part chosen before.
    for (auto& btn : Panel3Btns) btn->setName("Buttons");
    Panel3Count = 0;
    Panel3MaxCount = static_cast<int>(Panel3SlideIndex.size());
}

void DressupScreen::ShowPanel3Buttons() {
    // Everything is hidden first, so a button the loop below does not reach or skips stays out of
    // sight.
    for (auto& btn : Panel3Btns) btn->setActive(false);
    showArrows(Panel3PrevNextBtns, Panel3Count, Panel3MaxCount);
    if (Panel3MaxCount == 0) return;
    int count = Panel3SlideIndex[static_cast<size_t>(Panel3Count)];
    if (count > static_cast<int>(Panel3Btns.size())) {
        warn("page " + std::to_string(Panel3Count) + " of \"" + panel3Breakup() + "\" asks for " +
             std::to_string(count) + " item buttons, there are " + std::to_string(Panel3Btns.size()));
        count = static_cast<int>(Panel3Btns.size());
    }
    // The part's block starts at Panel3CountSingle * CurPartID and the page's offset is added.
    // With 8 per part, part 2 and "44", page 1 starts at 16 + 4 = 20 and shows sprites 20 to 23.
    int p = Panel3CountSingle * CurPartID + dressup::pageStarts(panel3Breakup())[static_cast<size_t>(Panel3Count)];
    for (int i = 0; i < count; ++i, ++p) {
        engine::ObjectRef btn = Panel3Btns[static_cast<size_t>(i)];
        if (!inside(ModelPartsSpr, p)) {
            warn("item " + std::to_string(p) + " lies beyond ModelPartsSpr (" + std::to_string(ModelPartsSpr.size()) +
                 " sprites); its button stays hidden");
            // The loop header still advances both i and p, so the later buttons keep their own
            // item numbers.
            continue;
        }
        EM::SetSprite(btn, ModelPartsSpr[static_cast<size_t>(p)], 100, true);
        // This name is the only link from button to sprite: BeginDragButton parses it into
        // CurDragIndex.
        btn->setName(std::to_string(p));
    }
}

void DressupScreen::Panel3BtnPrevNext(int n) {
    int page = Panel3Count + (n == 1 ? 1 : -1);
    if (page < 0 || page >= Panel3MaxCount) return;  // no page that way: the arrow is not shown
    Panel3Count = page;
    ShowPanel3Buttons();
    ShowHint();
}

// ---- dragging an item onto the model

void DressupScreen::BeginDragButton(engine::ObjectRef obj) {
    int item = 0;
    if (!dressup::numberInName(obj->name(), item)) {
        warn("\"" + obj->name() + "\" shows no item; it cannot be dragged");
        // An empty CurObj makes OnDrag and EndDragButton ignore the rest of this gesture.
        CurObj = {};
        return;
    }
    CurObj = obj;
    CurDragIndex = item;
    // Taken before OnDrag first moves the button; EndDragButton sends it back to this position.
    Pos = homeOnPickUp(obj);
    // A hint still pending from the previous drop would otherwise bring the hand back in the
    // middle of this drag.
    CancelInvoke("ShowHint");
    if (HandAnim) EM::HideHand(HandAnim);
}

void DressupScreen::OnDrag() {
    if (CurObj) EM::getMousePosition(CurObj);
}

void DressupScreen::EndDragButton() {
    if (!CurObj) return;
    // The test measures from where the button was let go, so it must run before the glide home
    // starts.
    CheckAndSetModelParts();
    EM::moveTo(CurObj, CurObj, Pos, kReturnTime);
    // The hand starts from an item button: wait until it is back in its place.
    Invoke("ShowHint", kReturnTime + 0.05f);
}

void DressupScreen::CheckAndSetModelParts() {
    beforeDropTest();
    EnableItems(InvisObj1, false);
    EnableItems(InvisObj2, false);
    if (!inside(ModelParts, CurPartID)) {
        warn("part " + std::to_string(CurPartID) + " has no slot on the model; nothing changes");
        return;
    }
    engine::ObjectRef slot = ModelParts[static_cast<size_t>(CurPartID)];
    // The comparison is strict: with HitValue 2 a distance of 1.9 hits and exactly 2 misses.
    // Written as a negated "less than", it also treats a NaN distance as a miss.
    if (!(EM::getDistance(CurObj, slot) < static_cast<float>(HitValue))) return;
    if (!inside(ModelPartsSpr, CurDragIndex)) {
        warn("item " + std::to_string(CurDragIndex) + " lies beyond ModelPartsSpr; part " + std::to_string(CurPartID) +
             " keeps its look");
        return;
    }
    EM::SetSprite(slot, ModelPartsSpr[static_cast<size_t>(CurDragIndex)], 100, true);
    onHit();
    // Stores the index into the whole ModelPartsSpr list, not the position within the part, which
    // is what restoreStoredParts expects.
    if (SaveSpriteMode) SetDressPartID(CurPartID, CurDragIndex);
    if (inside(dressed_, CurPartID)) dressed_[static_cast<size_t>(CurPartID)] = true;
}

engine::ObjectRef DressupScreen::CreateItems(const engine::ObjectRef& templateObj, const engine::SpritePtr& sprite,
                                             bool resize, const engine::ObjectRef& parent) {
    // Copied beside the template, so it stands where the template does; its click (wired on the
    // template with the clicked object as the argument) comes along.
    engine::ObjectRef copy = engine::World::current().instantiate(templateObj, templateObj->transform().parent());
    auto& image = copy->requireComponent<engine::Image>();
    image.sprite = sprite;
    if (resize) image.SetNativeSize();
    copy->transform().setParent(parent, true);
    copy->transform().setLocalScale({1, 1, 1});
    return copy;
}

// ---- the hint

void DressupScreen::ShowHint() {
    // The next part not dressed yet whose button is on a page.
    int paged = Panel2SlideIndex.empty() ? 0 : std::min(Panel2SlideIndex.back(), static_cast<int>(Panel2Btns.size()));
    // Stops at the first part without a set flag. With parts 0 and 1 dressed and part 2 not, next
    // is 2, even if part 3 is dressed already.
    int next = 0;
    while (next < paged && inside(dressed_, next) && dressed_[static_cast<size_t>(next)]) ++next;
    // Reached when all paged parts are dressed, and also when the next part has no slot to drop
    // on.
    if (isFakeDressup || next >= paged || !inside(ModelParts, next)) {
        if (FinishBtn && FinishBtn->activeInHierarchy()) return dressup::askFor(HandAnim, FinishBtn, FinishBtn);
        dressup::askNothing(HandAnim);
        return;
    }
    engine::ObjectRef slot = ModelParts[static_cast<size_t>(next)];
    // The item panel helps only if it is open for this very part; open for another part, the hint
    // leads to the right part button instead.
    if (Panel3 && Panel3->activeSelf() && CurPartID == next) {
        for (auto& btn : Panel3Btns)
            if (btn->activeSelf()) return dressup::askFor(HandAnim, btn, slot);
        // This page shows nothing of the part: go back to its first page.
        if (inside(Panel3PrevNextBtns, 0) && Panel3PrevNextBtns[0]->activeSelf())
            return dressup::askFor(HandAnim, Panel3PrevNextBtns[0], Panel3PrevNextBtns[0]);
    }
    engine::ObjectRef partBtn = Panel2Btns[static_cast<size_t>(next)];
    if (partBtn->activeSelf()) return dressup::askFor(HandAnim, partBtn, partBtn);
    // The part's button is not on the current page, so it lies on a later or an earlier one. With
    // "44" on page 0, part 5 is not below entry 1, which is 4, so the next arrow is asked for.
    bool ahead = Panel2MaxCount > 0 && next >= Panel2SlideIndex[static_cast<size_t>(Panel2Count) + 1];
    size_t arrow = ahead ? 1 : 0;
    if (inside(Panel2PrevNextBtns, static_cast<int>(arrow)) && Panel2PrevNextBtns[arrow]->activeSelf())
        return dressup::askFor(HandAnim, Panel2PrevNextBtns[arrow], Panel2PrevNextBtns[arrow]);
    dressup::askNothing(HandAnim);
}
