// A child who lets go of an item in the wrong place, or does nothing, sees the hand again after a
// few idle seconds: the last hint comes back while its request is still pending. A child who
// presses an item whose turn it is not sees it wiggle and the hand on the right one at once.
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_hand.h"
#include "game/toolkit/hint_record.h"
#include "game/toolkit/wiggle.h"

namespace {
// Whether a child could pick `item` up: on show, not scaled to nothing, not faded out, and no
// fade group above it refuses the pointer.
bool canPickUp(const engine::Object& item) {
    if (!item.activeInHierarchy()) return false;
    engine::Vec3 s = item.transform().lossyScale();
    if (std::fabs(s.x) < 1e-3f || std::fabs(s.y) < 1e-3f) return false;
    if (!engine::CanvasGroup::allowsInteraction(item)) return false;
    for (const engine::Object* x = &item; x; x = x->transform().parentPtr()) {
        const auto* g = x->getComponent<engine::CanvasGroup>();
        if (g && g->enabled() && (g->alpha <= 0.01f || !g->blocksRaycasts)) return false;
    }
    return true;
}
}  // namespace

bool HintRecord::pending() const {
    const engine::Object* i = item.get();
    return asking && i && target.get() && canPickUp(*i);
}

void HintRecord::update(float) {
    auto& input = world_.system<engine::InputSystem>();
    if (engine::Object* refused = input.refusedDrag().get()) nudge(*refused);
    if (!input.pointerPressed())
        if (engine::Object* held = std::exchange(nudged_, {}).get())
            if (Wiggle* w = held->getComponent<Wiggle>()) w->sustained = false;
    if (!hand.get() || !from.get() || !to.get() || running() || !pending() || input.pointerPressed()) {
        idle = 0;
        return;
    }
    idle += world_.time().unscaledDeltaTime;
    if (idle < kIdleSeconds) return;
    idle = 0;
    if (!HintHand::otherOnShow(world_, hand.get())) showAgain();  // one hand at a time
}

void HintRecord::nudge(engine::Object& pressed) {
    Wiggle* w = pressed.getComponent<Wiggle>();
    if (!w) w = &pressed.addComponent<Wiggle>();
    w->Play();
    w->sustained = true;
    nudged_ = pressed.ref();
    engine::log::info("hint: not now for " + pressed.path());
    if (nudgeSound) engine::World::guarded("not-now sound", nudgeSound);
    if (hand.get() && from.get() && to.get() && !running() && pending()) showAgain();
}

void HintRecord::showAgain() {
    // Replaying the hand must not turn an explicit request back into "drag the hand's start".
    engine::ObjectRef keepItem = item, keepTarget = target;
    long keepCount = count;
    engine::World::guarded("hint", [&] { ExtensionMethods::arrowhandAnim(hand, from, to, passTime); });
    item = keepItem;
    target = keepTarget;
    count = keepCount + 1;
    idle = 0;
}
