// A child who lets go of an item in the wrong place, or does nothing, sees the hand again after a
// few idle seconds: the last hint comes back while its request is still pending.
#include <cmath>

#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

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
    if (!hand.get() || !from.get() || !to.get() || running() || !pending() ||
        world_.system<engine::InputSystem>().pointerPressed()) {
        idle = 0;
        return;
    }
    idle += world_.time().unscaledDeltaTime;
    if (idle < kIdleSeconds) return;
    idle = 0;
    // Replaying the hand must not turn an explicit request back into "drag the hand's start".
    engine::ObjectRef keepItem = item, keepTarget = target;
    long keepCount = count;
    engine::World::guarded("idle hint", [&] { ExtensionMethods::arrowhandAnim(hand, from, to, 1); });
    item = keepItem;
    target = keepTarget;
    count = keepCount + 1;
}
