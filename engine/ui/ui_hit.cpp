/*
 * Uses the UI walk for layout and for finding the graphic under a point.
 */
#include "engine/ui/ui_hit.h"

#include <vector>

#include "engine/ui/detail/walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"

namespace engine {

void layoutUi(World& world) {
    // The visitor is empty because the walk itself does the placing.
    ui_detail::walk(world, [](Object&, const ui_detail::WalkState&) {});
}

ObjectRef raycastUi(World& world, Vec2 screen, bool throughDeafGroups) {
    std::vector<const Graphic*> targets;  // in drawing order
    ui_detail::walk(world, [&](Object& o, const ui_detail::WalkState& state) {
        if (throughDeafGroups ? state.alpha <= 0.01f : !state.raycastable) return;
        for (const auto& c : o.components())
            if (const Graphic* g = componentCast<Graphic>(*c);
                g && g->raycastTarget && g->enabled() && !g->isDestroying())
                targets.push_back(g);
    });
    const DrawContext ctx = screenContext(world);
    // Targets were gathered in drawing order, so going backwards tests the topmost first and the
    // first hit wins.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->raycast(screen, ctx)) return (*it)->objectRef();
    return {};
}

}  // namespace engine
