/*
 * Decides whether controls on an object may react, by walking from it up through its ancestors'
 * groups. InteractionCache keeps the last answer together with the groups that walk met and their
 * packed states, and walks again only when one of these or the hierarchy differs.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(CanvasGroup)

void CanvasGroup::reflect(Reflector<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .method("SetAlpha", &CanvasGroup::SetAlpha);
}

bool CanvasGroup::allowsInteraction(const Object& o) { return allowsInteraction(o, nullptr); }

// Packs just the flags the walk reads, so changing alpha or blocksRaycasts leaves a cached answer
// valid. An enabled, interactable group gives 1 + 4 = 5.
uint8_t CanvasGroup::state() const {
    return uint8_t(enabled()) | uint8_t(isDestroying()) << 1 | uint8_t(interactable) << 2 |
           uint8_t(ignoreParentGroups) << 3;
}

// The walk depends only on the hierarchy and on the groups it meets; `seen` records those.
bool CanvasGroup::allowsInteraction(const Object& o, std::vector<Seen>* seen) {
    for (const Object* x = &o; x; x = x->transform().parentPtr()) {
        bool stop = false;
        for (const auto& c : x->components()) {
            const CanvasGroup* g = componentCast<CanvasGroup>(*c);
            if (!g) continue;
            // Recorded before the skip below, so that enabling a group which was off during the
            // walk is noticed too.
            if (seen) seen->push_back({g, g->state()});
            if (!g->enabled() || g->isDestroying()) continue;
            if (!g->interactable) return false;
            // Takes effect only after the loop, as the other groups on this same object still have
            // their say.
            stop |= g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool InteractionCache::allows(const Object& o) {
    // The object is compared first: on the first call object_ is null, so world_ is not touched.
    // Group pointers are read only if the hierarchy version also matches.
    bool valid = object_ == &o && hierarchyVersion_ == world_->hierarchyVersion();
    for (size_t i = 0; valid && i < seen_.size(); ++i) valid = seen_[i].group->state() == seen_[i].state;
    if (!valid) {
        object_ = &o;
        world_ = &o.world();
        hierarchyVersion_ = world_->hierarchyVersion();
        seen_.clear();
        allows_ = CanvasGroup::allowsInteraction(o, &seen_);
    }
    return allows_;
}

}  // namespace engine
