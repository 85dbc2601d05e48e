#include "engine/ui/canvas_group.h"


namespace engine {

COOKLING_DEFINE_COMPONENT(CanvasGroup)

void CanvasGroup::reflect(Reflector<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .method("SetAlpha", &CanvasGroup::SetAlpha);
}

bool CanvasGroup::allowsInteraction(const Object& o) {
    for (const Object* x = &o; x; x = x->transform().parentPtr()) {
        bool stop = false;
        for (const auto& c : x->components()) {
            const CanvasGroup* g = componentCast<CanvasGroup>(*c);
            if (!g || !g->enabled() || g->isDestroying()) continue;
            if (!g->interactable) return false;
            stop |= g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
