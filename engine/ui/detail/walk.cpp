/*
 * Walks the shown UI in one fixed order: it gathers the enabled root canvases of the loaded
 * scenes, sorts them, places each one and descends through its tree. Opacity and pointer blocking
 * accumulate on the way down, and each layout rectangle is synced from its parent's before the
 * object is visited. An inactive or dying object drops out together with everything below it.
 */
#include "engine/ui/detail/walk.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui_detail {

namespace {

void collectCanvases(Object& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf() || o.isDestroying()) return;
    if (Canvas* c = o.getComponent<Canvas>(); c && c->isRootCanvas()) {
        // A disabled root canvas hides its whole tree, since the search ends here either way.
        if (c->enabled()) out.push_back(c);
        return;  // canvases nested inside it belong to its tree
    }
    for (Object* child : o.transform().children()) collectCanvases(*child, out);
}

// `state` is passed by value, so a group affects its own object and descendants but not its
// siblings.
void visitTree(Object& o, const RectTransform::ParentRect& parent, WalkState state,
               const std::function<void(Object&, const WalkState&)>& visit) {
    if (!o.activeSelf() || o.isDestroying()) return;
    for (const auto& c : o.components()) {
        const CanvasGroup* g = componentCast<CanvasGroup>(*c);
        if (!g || !g->enabled() || g->isDestroying()) continue;
        // A group at 0.5 below another at 0.5 gives 0.25; with ignoreParentGroups it gives 0.5,
        // and a pointer block from above is lifted too.
        if (g->ignoreParentGroups) state = {g->alpha, g->blocksRaycasts};
        else state = {state.alpha * g->alpha, state.raycastable && g->blocksRaycasts};
    }
    // Stays at its default when the object has no layout rectangle, so the grandparent's rectangle
    // is not handed through.
    RectTransform::ParentRect mine;  // what the children's anchors see
    if (const RectTransform* rt = o.getComponent<RectTransform>()) {
        rt->sync(parent);
        mine = rt->asParent(parent);
    }
    visit(o, state);
    const auto& children = o.transform().children();
    for (size_t i = 0; i < children.size(); ++i) visitTree(*children[i], mine, state, visit);
}

}  // namespace

void walk(World& world, const std::function<void(Object&, const WalkState&)>& visit) {
    std::vector<Canvas*> canvases;
    for (const auto& scene : world.scenes().loaded())
        for (Object* root : scene->roots()) collectCanvases(*root, canvases);
    // Stable, because equal sorting orders must keep the hierarchy order in which they were
    // collected.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        c->place();
        visitTree(c->object(), {}, {}, visit);
    }
}

}  // namespace engine::ui_detail
