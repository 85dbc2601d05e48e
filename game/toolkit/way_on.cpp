/*
 * Works out which controls a player could press to move on. waysOn looks in layers, first parental
 * gates, then full-screen ads, then WayOn components, and a cover on show shuts out the layers
 * after it. Candidates must pass pressableNow, which ends in underFinger's hit test at the
 * control's own screen point.
 */
#include "game/toolkit/way_on.h"

#include <algorithm>

#include "adsdk/ad_view.h"
#include "adsdk/parental_gate.h"
#include "engine/core/field_codecs.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "game/toolkit/way_on_hand.h"

COOKLING_DEFINE_COMPONENT(WayOn)

void WayOn::reflect(engine::Reflector<WayOn>& r) {
    r.field("order", &WayOn::order).field("dish", &WayOn::dish).field("hintAt", &WayOn::hintAt);
}

// Made at a start, which runs outside the systems' own updates.
void WayOn::start() { world().system<WayOnHand>(); }

bool underFinger(engine::World& world, engine::Object& o) {
    auto& input = world.system<engine::InputSystem>();
    engine::ObjectRef hit = input.hitTest(input.screenPointOf(o));
    // The hit may be a child of o, so the climb goes through its parents; no hit gives false.
    for (engine::Object* p = hit.get(); p; p = p->transform().parentPtr())
        if (p == &o) return true;
    return false;
}

bool pressableNow(engine::World& world, engine::Object& control) {
    if (!control.activeInHierarchy() || !engine::CanvasGroup::allowsInteraction(control)) return false;
    for (auto* s : control.getComponents<engine::Selectable>())
        if (!s->IsInteractable()) return false;
    return underFinger(world, control);
}

WaysOn waysOn(engine::World& world, int dish) {
    WaysOn ways;
    // A full-screen cover is on show: only its close button leads on, once it can be pressed.
    const auto closeOf = [&](engine::Object* close) {
        // Set before the press check, so a cover whose close button is missing or not yet
        // pressable still holds back the controls beneath, with an empty list.
        ways.ad = true;
        if (!close || !pressableNow(world, *close)) return false;
        ways.controls.push_back(close->ref());
        return true;
    };
    // An open parental gate covers everything, a full-screen ad all but the gate.
    for (auto* gate : world.findAll<adsdk::ParentalGate>())
        if (closeOf(gate->closeButton.get())) return ways;
    if (ways.ad) return ways;
    for (auto* view : world.findAll<adsdk::AdView>())
        if (view->slot() && view->slot()->kind != adsdk::AdKind::Banner && closeOf(view->closeControl().get()))
            return ways;
    if (ways.ad) return ways;

    std::vector<WayOn*> found;
    // With dish 2, a button for dish 3 drops out while controls with dish -1 stay.
    for (WayOn* w : world.findAll<WayOn>())
        if (w->enabled() && (dish < 0 || w->dish < 0 || w->dish == dish) && pressableNow(world, w->object()))
            found.push_back(w);
    // Stable, so controls of equal order stay in the sequence findAll gave.
    std::stable_sort(found.begin(), found.end(), [](WayOn* a, WayOn* b) { return a->order < b->order; });
    for (WayOn* w : found) ways.controls.push_back(w->objectRef());
    return ways;
}
