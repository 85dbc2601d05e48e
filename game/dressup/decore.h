#pragma once
// The decoration of a finished dish. The dish (FinalObj) has one decoration slot per category
// (MaincontentArr). Category button n calls Panel2BtnClick(n), which opens the item panel on the
// four items of that category (panel2Spr entries 4n to 4n + 3; each panel slot is named with its
// item number). The player drags a panel slot onto the dish: dropped closer than 2.0 in x and y,
// the category's dish slot shows the item's look (MainSpr, same numbering), with a burst of 150
// particles from Part and the drop sound; the slot snaps back to its place in every case. Once
// every category has been placed (CheckArr), the done button is shown; the scene wires what it
// does.
//
// A category or item number outside the sprite lists writes one warning line and leaves the
// panel or the dish slot as it is.
//
// The hand hint leads through the categories not placed yet: it taps the next one's button
// (CategoryBtns), then drags its first item onto the dish; once all are placed it taps the done
// button, whose click calls EndHint.
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"

class Decore : public engine::Component {
    COOKLING_COMPONENT(Decore, engine::Component)
    static void reflect(engine::Reflector<Decore>& r);

    using Objects = std::vector<engine::ObjectRef>;
    static constexpr int kItemsPerCategory = 4;

    // ---- editor fields
    engine::ObjectRef FinalObj;  // the dish, the drop target
    engine::ObjectRef DoneBtn;
    engine::ObjectRef Panel2;                  // the item panel
    engine::Ref<engine::ParticleSystem> Part;  // the burst of a successful drop
    Objects panel2content;                     // the item slots of the panel (with an Image)
    Objects MaincontentArr;                    // the decoration slots on the dish (with an Image); index = category
    std::vector<engine::SpritePtr> panel2Spr;  // category n owns entries 4n to 4n + 3
    std::vector<engine::SpritePtr> MainSpr;    // each item's look on the dish
    std::vector<int> CheckArr;                 // one per category: 1 once placed
    Objects CategoryBtns;                      // optional: the category buttons, for the hint
    engine::ObjectRef HandAnim;                // optional: the hand of the hint
    // ---- state
    int currBtn = 0;
    engine::ObjectRef CurrObj;
    int CurrId = 0;
    engine::Vec3 pos{};

    void Panel2BtnClick(int n);
    void OnBeginDrag(engine::ObjectRef Obj);
    void OnDrag();
    void OnEndDrag();
    void ShowHint();
    // The decoration is over: the hand goes and nothing more is asked.
    void EndHint();

    void start() override;

private:
    void warn(const std::string& what) const;
};
