#pragma once
// The dress-up screen shared by DressupManager and DressupManagerQuenby: a model made of part
// slots and two paged panels. Panel 2 lists one button per part, made at start from a template
// button; tapping one opens panel 3 with the items of that part on a fixed set of item buttons.
// The player drags an item button onto the model: dropped closer than HitValue to the slot of the
// chosen part, the slot shows the item (and, with SaveSpriteMode, the choice is stored under
// LevelName + part number + "DRESSUP" and shown again at the next start). The item button always
// glides back to its place.
//
// Paging: a breakup string has one digit per page, the number of buttons on it. Every page
// starts where the previous one ended (the running sum of the digits), and shows the arrows that
// lead somewhere: previous on every page but the first, next on every page but the last.
//
// Numbers that come from outside the scene's lists (a stored item from an older save, a breakup
// that asks for more buttons than exist, a part or item number beyond the sprite lists) write one
// warning line and leave that slot or page as it is.
//
// The hand hint walks the child through the parts not yet dressed on this visit: it taps the
// page arrow or part button that leads to the next such part, then drags the first item of that
// part onto its slot. When every part has been dressed it taps FinishBtn (when set and shown).
//
// The scene wires the controls: part buttons call Panel2ButtonClick with themselves (the
// template button's click does, and the copies keep it), the arrows Panel2BtnPrevNext /
// Panel3BtnPrevNext with 0 (previous) or 1 (next), and each item button's drag events
// BeginDragButton (with the button), OnDrag and EndDragButton.
#include <string>
#include <vector>

#include "engine/core/component.h"

class DressupScreen : public engine::Component {
    COOKLING_COMPONENT(DressupScreen, engine::Component)
    static void reflect(engine::Reflector<DressupScreen>& r);

    using Objects = std::vector<engine::ObjectRef>;

    // ---- editor fields
    engine::ObjectRef Panel2;                // the part panel
    engine::ObjectRef Panel3;                // the item panel
    engine::ObjectRef Panel2Btn;             // template of a part button (with an Image); copies go under its parent
    engine::ObjectRef RunObj;                // not used
    engine::ObjectRef InvisObj1, InvisObj2;  // optional; hidden at every drop
    engine::ObjectRef HandAnim;              // optional: the hand of the hint
    engine::ObjectRef FinishBtn;             // optional: the way on, which the hint taps once every part is dressed
    Objects ModelParts;                      // the model's part slots (with an Image); index = part number
    Objects Panel3Btns;                      // the fixed item buttons of panel 3 (with an Image)
    Objects Panel2PrevNextBtns;              // previous and next arrow of panel 2
    Objects Panel3PrevNextBtns;              // previous and next arrow of panel 3
    int HitValue = 2;                        // drop distance threshold, world units
    int Panel3CountSingle = 8;               // item sprites reserved per part in ModelPartsSpr
    std::string LevelName = "Dress";
    std::string Panel2Breakup = "44";
    std::string Panel3BreakupSingle = "44";
    std::vector<std::string> Panel3BreakupMultiple;  // per part, with Panel3MultipleCount
    std::vector<engine::SpritePtr> Panel2BtnSpr;     // one per part button
    std::vector<engine::SpritePtr> ModelPartsSpr;    // part p owns entries p * Panel3CountSingle on
    bool DefaultStart = true;                        // StartDressup() before the first frame
    bool isFakeDressup = false;                      // only restore the stored items, no panel
    bool Panel3MultipleCount = false;
    bool SaveSpriteMode = false;
    bool ResetAll = false;  // forget this screen's stored choices at start
    // Canvas units from one part button to the next on a page; the first stands where Panel2Btn does.
    engine::Vec2 Panel2BtnSpacing{0, -200};
    // ---- state
    std::vector<int> Panel2SlideIndex;  // first part button of each panel-2 page, then the total
    std::vector<int> Panel3SlideIndex;  // item buttons on each panel-3 page
    Objects Panel2Btns;
    engine::ObjectRef CurObj;
    engine::Vec3 Pos{};
    int Panel2Count = 0, Panel2MaxCount = 0;
    int Panel3Count = 0, Panel3MaxCount = 0;
    int CurPartID = 0;
    int CurDragIndex = 0;

    // ---- operations
    void StartDressup();
    void Panel2BtnPrevNext(int n);
    void Panel2ButtonClick(engine::ObjectRef obj);
    void Panel3BtnPrevNext(int n);
    void BeginDragButton(engine::ObjectRef obj);
    void OnDrag();
    void EndDragButton();
    void SetupPanel2Btns();
    void ResetPanel3ButtonCounts();
    void ShowPanel3Buttons();
    void CheckAndSetModelParts();
    engine::ObjectRef CreateItems(const engine::ObjectRef& templateObj, const engine::SpritePtr& sprite, bool resize,
                                  const engine::ObjectRef& parent);
    static void EnableItems(const engine::ObjectRef& obj, bool mode);
    void SetDressPartID(int PartID, int Value);
    int GetDressPartID(int PartID) const;
    // Points the hand at the next thing to do (see above).
    void ShowHint();

    void start() override;

protected:
    // What the two screens do differently: the line written when a part is chosen, the line
    // written before every drop test, and what a drop on the chosen part's slot adds.
    virtual void onPartChosen() {}
    virtual void beforeDropTest() {}
    virtual void onHit() {}
    // The settings key of one part.
    std::string partKey(int PartID) const;
    // Writes one warning line, naming this screen's class.
    void warn(const std::string& what) const;

private:
    const std::string& panel3Breakup() const;
    void showPanel2Page();
    void showArrows(const Objects& arrows, int page, int pageCount) const;
    void restoreStoredParts();
    void forgetStoredParts() const;
    int partCount() const;

    std::vector<bool> dressed_;  // parts dressed on this visit, for the hint
};
