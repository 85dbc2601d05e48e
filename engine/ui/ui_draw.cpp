/*
 * Fills the draw list in one pass over the UI walk, which supplies the order and the opacity, and
 * lets each drawable append its own commands. Pixel snapping runs last, so it covers the overlay
 * too.
 */
#include "engine/ui/ui_draw.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/detail/walk.h"
#include "engine/ui/overlay.h"
#include "engine/ui/screen.h"

namespace engine {

void buildDrawList(World& world, DrawList& out) {
    out.screenSize = world.screenSize();
    out.commands.clear();
    const DrawContext base = screenContext(world);
    ui_detail::walk(world, [&](Object& o, const ui_detail::WalkState& state) {
        DrawContext ctx = base;
        ctx.alpha = state.alpha;
        for (const auto& c : o.components()) {
            if (!c->enabled() || c->isDestroying()) continue;
            const Drawable* d = componentCast<Drawable>(*c);
            if (!d) continue;
            try {
                // A throw ends only this component's drawing; commands it had already appended
                // stay in the list.
                d->draw(out, ctx);
            } catch (const std::exception& e) {
                log::error(c->describe() + ".draw: " + e.what());
            }
        }
    });
    if (const Overlay* overlay = world.findSystem<Overlay>()) overlay->draw(out);
    out.snapToPixels();
}

}  // namespace engine
