#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/field_codecs.h"
#include "engine/ui/canvas.h"

namespace engine {

COOKLING_DEFINE_COMPONENT(RectTransform)

void RectTransform::reflect(Reflector<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("anchoredPosition", &RectTransform::fileAnchored_)
        .field("size", &RectTransform::fileSize_);
}

void Codec<RectTransform::FileValue>::read(const json& j, RectTransform::FileValue& v, LoadContext& ctx,
                                           const std::string& p) {
    Vec2 value;
    Codec<Vec2>::read(j, value, ctx, p);
    // Anchors and the parent's rectangle may be read after this field: apply it at the end.
    ctx.defer([self = Ref<RectTransform>(v.owner), kind = v.kind, value] {
        if (RectTransform* rt = self.get()) {
            if (kind == RectTransform::FileValue::Kind::AnchoredPosition) rt->setAnchoredPosition(value);
            else rt->setSize(value);
        }
    });
}

void Clone<RectTransform::FileValue>::copy(const RectTransform::FileValue& from, RectTransform::FileValue& to,
                                           CloneContext& ctx) {
    if (from.kind != RectTransform::FileValue::Kind::AnchoredPosition) return;
    ctx.defer([self = Ref<RectTransform>(to.owner), position = from.owner->anchoredPosition()] {
        if (RectTransform* rt = self.get()) rt->setAnchoredPosition(position);
    });
}

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::ParentRect RectTransform::parentRect() const {
    Object* parent = transform().parentPtr();
    if (!parent) return {};
    if (const RectTransform* prt = parent->getComponent<RectTransform>()) return prt->asParent(prt->parentRect());
    // A canvas gets its own rectangle when it wakes; scene files are laid out before that.
    if (const Canvas* c = parent->getComponent<Canvas>(); c && c->isRootCanvas())
        return {c->size(), {0.5f, 0.5f}, c->safeInsets()};
    return {};
}

RectTransform::ParentRect RectTransform::asParent(const ParentRect& parent) const {
    ParentRect mine{sizeIn(parent), pivot_, {}};
    if (const Canvas* c = object().getComponent<Canvas>(); c && c->isRootCanvas()) mine.safe = c->safeInsets();
    return mine;
}

Vec2 RectTransform::sizeIn(const ParentRect& parent) const {
    if (const Canvas* c = object().getComponent<Canvas>(); c && c->isRootCanvas()) return c->size();
    return mul(parent.size, anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 RectTransform::size() const { return sizeIn(parentRect()); }

Vec2 RectTransform::anchorRef(const ParentRect& parent) const {
    // The point between the anchors that the pivot names, in the parent's pivot-relative space.
    Vec2 parentMin = mul(parent.pivot, parent.size) * -1.0f;
    Vec2 anchorPoint = anchorMin_ + mul(anchorMax_ - anchorMin_, pivot_);
    Vec2 ref = parentMin + mul(parent.size, anchorPoint);
    // An anchor on an edge of a canvas moves in by that edge's safe-area inset; stretched anchors
    // (backgrounds, bars) keep the whole span, and the ones between the edges stay.
    auto inset = [](float min, float max, float low, float high) {
        if (min != max) return 0.0f;
        return min == 0 ? low : min == 1 ? -high : 0.0f;
    };
    ref.x += inset(anchorMin_.x, anchorMax_.x, parent.safe.left, parent.safe.right);
    ref.y += inset(anchorMin_.y, anchorMax_.y, parent.safe.bottom, parent.safe.top);
    return ref;
}

void RectTransform::sync(const ParentRect& parent) const {
    Vec2 ref = anchorRef(parent);
    ObjectRef parentRef(transform().parentPtr());
    // Before the first layout the local position is read as the anchored position.
    Vec2 old = hasRef_ ? ref_ : Vec2{};
    if ((!hasRef_ || refParent_.sameSlot(parentRef)) && !(ref == old)) {
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x + ref.x - old.x, p.y + ref.y - old.y, p.z});
    }
    ref_ = ref;
    refParent_ = parentRef;
    hasRef_ = true;
}

void RectTransform::syncTree() const {
    sync();
    std::vector<const Object*> stack(transform().children().rbegin(), transform().children().rend());
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (const RectTransform* rt = o->getComponent<RectTransform>()) rt->sync();
        for (auto it = o->transform().children().rbegin(); it != o->transform().children().rend(); ++it)
            stack.push_back(*it);
    }
}

Vec2 RectTransform::anchoredPosition() const {
    sync();
    Vec3 p = transform().localPosition();
    return Vec2{p.x, p.y} - ref_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    sync();
    Vec3 p = transform().localPosition();
    transform().setLocalPosition({ref_.x + v.x, ref_.y + v.y, p.z});
}

// Changing what the reference point depends on keeps the anchored position: sync before and after.
void RectTransform::setAnchorMin(Vec2 v) {
    sync();
    anchorMin_ = v;
    sync();
}

void RectTransform::setAnchorMax(Vec2 v) {
    sync();
    anchorMax_ = v;
    sync();
}

void RectTransform::setPivot(Vec2 v) {
    sync();
    pivot_ = v;
    sync();
}

void RectTransform::setSizeDelta(Vec2 v) { sizeDelta_ = v; }

void RectTransform::setSize(Vec2 s) { sizeDelta_ = s - mul(parentRect().size, anchorMax_ - anchorMin_); }

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
            t.transformPoint({r.x + r.width, r.y + r.height, 0}), t.transformPoint({r.x + r.width, r.y, 0})};
}

}  // namespace engine
