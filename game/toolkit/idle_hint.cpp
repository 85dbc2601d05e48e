// A child who lets go of an item in the wrong place sees the hand again after a few idle seconds:
// the last hint comes back while its item is still on show and draggable.
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "game/toolkit/extension_methods.h"
#include "game/toolkit/hint_record.h"

namespace {
bool draggable(engine::Object& item) {
    if (!item.activeInHierarchy()) return false;
    auto* group = item.getComponent<engine::CanvasGroup>();
    return !group || (group->interactable && group->blocksRaycasts);
}
}  // namespace

void HintRecord::update(float) {
    engine::Object* h = hand.get();
    engine::Object* i = item.get();
    if (!h || !i || !target.get() || running() || world_.system<engine::InputSystem>().pointerPressed()) {
        idle = 0;
        return;
    }
    if (!draggable(*i)) {
        idle = 0;
        return;
    }
    idle += world_.time().unscaledDeltaTime;
    if (idle < kIdleSeconds) return;
    idle = 0;
    engine::World::guarded("idle hint", [&] { ExtensionMethods::arrowhandAnim(hand, item, target, 1); });
}
