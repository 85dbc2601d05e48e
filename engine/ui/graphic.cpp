/*
 * Gives UI graphics their shared colour, fade and screen geometry. A fade is not stepped each
 * frame: CrossFadeAlpha() stores its start and end, and renderAlpha() computes the opacity from
 * the clock whenever drawColor() asks. Hit tests use the same corner computation as drawing, from
 * the layout rectangle through transform and camera.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/field_codecs.h"
#include "engine/core/world.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(Graphic)

void Graphic::reflect(Reflector<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

double Graphic::now(bool unscaled) const {
    const TimeState& t = world().time();
    return unscaled ? t.unscaledTime : t.time;
}

float Graphic::renderAlpha() const {
    if (!fading_) return alpha_;
    // Fading from 1 to 0 over 2 seconds gives t = 0.25 and opacity 0.75 after half a second. The
    // clamp holds the end value afterwards, as fading_ stays set. The duration is above 0 here
    // because CrossFadeAlpha() handles the rest itself.
    float t = static_cast<float>((now(fade_.unscaled) - fade_.start) / fade_.duration);
    t = std::clamp(t, 0.0f, 1.0f);
    return fade_.from + (fade_.to - fade_.from) * t;
}

void Graphic::setRenderAlpha(float alpha) {
    // Must be cleared, or renderAlpha() would go on reading the fade and ignore alpha_.
    fading_ = false;
    alpha_ = alpha;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) return setRenderAlpha(alpha);
    // renderAlpha() is evaluated before fade_ is overwritten, so a fade begun in the middle of
    // another continues from the opacity on show, without a jump.
    fade_ = {renderAlpha(), alpha, now(ignoreTimeScale), duration, ignoreTimeScale};
    fading_ = true;
}

RectTransform* Graphic::rectTransform() const {
    if (RectTransform* rt = rectTransform_.get()) return rt;
    RectTransform* rt = getComponent<RectTransform>();
    rectTransform_ = rt;
    return rt;
}

void Graphic::awake() {
    if (!rectTransform()) object().addComponent<RectTransform>();
}

std::array<Vec2, 4> Graphic::screenQuad(const DrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    // Without a rectangle the four corners coincide, which quadContains() reports as a miss.
    if (!rt) return {};
    return screenQuadOf(rt->rect(), ctx);
}

std::array<Vec2, 4> Graphic::screenQuadOf(const Rect& r, const DrawContext& ctx) const {
    // Transform and camera are affine: three corners give the fourth.
    const Transform& t = transform();
    Vec2 topLeft = ctx.toScreen(t.transformPoint({r.x, r.y + r.height, 0}));
    Vec2 bottomRight = ctx.toScreen(t.transformPoint({r.x + r.width, r.y, 0}));
    Vec2 bottomLeft = ctx.toScreen(t.transformPoint({r.x, r.y, 0}));
    return {topLeft, topLeft + bottomRight - bottomLeft, bottomRight, bottomLeft};
}

bool Graphic::raycast(Vec2 screen, const DrawContext& ctx) const { return quadContains(screenQuad(ctx), screen); }

Color Graphic::drawColor(const DrawContext& ctx) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * renderAlpha() * ctx.alpha};
}

bool quadContains(const std::array<Vec2, 4>& q, Vec2 p) {
    // Inside when p is on the same side of every edge; a degenerate quad contains nothing.
    bool anyPositive = false, anyNegative = false, anyEdge = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
        anyEdge |= (b.x != a.x || b.y != a.y);
    }
    // A point exactly on an edge has a zero cross product there, which counts for neither side, so
    // it is still inside.
    return anyEdge && !(anyPositive && anyNegative) && (anyPositive || anyNegative);
}

}  // namespace engine
