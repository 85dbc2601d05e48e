#pragma once
// Base of the UI components that draw themselves in their layout rectangle (images, texts).
//
// A graphic's final colour is colour x tint (the pressed/disabled look of a control) x render
// opacity x the fade-group opacity above it. The render opacity (the canvas renderer's alpha) is
// separate from the colour: it is set at once with setRenderAlpha or cross-faded over time with
// CrossFadeAlpha, and only this graphic's own drawing changes (not its children, not the group).
//
// Pointer hits: a graphic with raycastTarget on receives the pointer over its rectangle (rotated
// and scaled with its object), in drawing order.
#include <array>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic : public Component, public Drawable {
    COOKLING_COMPONENT(Graphic, Component)
    static void reflect(Reflector<Graphic>& r);

    Color color;
    bool raycastTarget = true;
    Color tint;  // set by selectable controls

    float renderAlpha() const;
    void setRenderAlpha(float alpha);
    // Fades the render opacity from its current value to `alpha` over `duration` seconds of game
    // time, or of real time when ignoreTimeScale is true. A duration <= 0 sets it at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    RectTransform* rectTransform() const;
    // The layout rectangle on screen: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> screenQuad(const DrawContext& ctx) const;
    virtual bool raycast(Vec2 screen, const DrawContext& ctx) const;

    void awake() override;  // adds the layout rectangle when missing

protected:
    Color drawColor(const DrawContext& ctx) const;
    // A rectangle in this object's local units, on screen (same corner order as screenQuad).
    std::array<Vec2, 4> screenQuadOf(const Rect& r, const DrawContext& ctx) const;

private:
    double now(bool unscaled) const;
    float alpha_ = 1;
    struct Fade {
        float from = 1, to = 1;
        double start = 0;
        float duration = 0;
        bool unscaled = false;
    };
    Fade fade_;
    bool fading_ = false;
    mutable Ref<RectTransform> rectTransform_;
};

// Whether `p` lies inside the convex quad (either winding).
bool quadContains(const std::array<Vec2, 4>& quad, Vec2 p);

}  // namespace engine
