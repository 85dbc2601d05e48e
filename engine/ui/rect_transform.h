#pragma once
// The layout rectangle of a UI object: anchors in the parent's rectangle, an anchored position,
// a size and a pivot. Scene files write its fields under "rect":
//
//     "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
//              "anchoredPosition": [-40, -40], "sizeDelta": [160, 160]}
//
// ("size" instead of "sizeDelta" gives the final size, also for stretched anchors.)
//
// The object's local position stays the one truth about where it is, so the transform's world and
// local setters keep working on UI objects: the anchored position is the local position seen from
// the anchor reference point in the parent rectangle. When that reference point moves (the parent
// is resized, e.g. the canvas follows a new screen aspect, or the anchors change) the local
// position moves with it, keeping the anchored position. Until the rectangle is first laid out,
// the local position's x and y are taken as the anchored position (so "transform": {"position"}
// and code that places an object before adding the rectangle mean the same as anchoredPosition).
#include <array>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform : public Component {
    COOKLING_COMPONENT(RectTransform, Component)
    static void reflect(Reflector<RectTransform>& r);

    // Scene-file values that depend on the parent rectangle; applied once the whole file is built.
    struct FileValue {
        enum class Kind { AnchoredPosition, Size } kind;
        RectTransform* owner;
    };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Sets sizeDelta so that the rectangle gets this size under the current anchors.
    void setSize(Vec2 size);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;

    // The parent's rectangle as the anchors see it (zero for a root or a parent without one).
    struct ParentRect {
        Vec2 size;
        Vec2 pivot{0.5f, 0.5f};
        World::Insets safe;  // a root canvas's safe area: anchors on its edges keep inside it
    };
    ParentRect parentRect() const;
    // What this rectangle's children see, given its own parent's rectangle.
    ParentRect asParent(const ParentRect& parent) const;
    Vec2 sizeIn(const ParentRect& parent) const;
    // Moves the local position along with the anchor reference point (the layout pass calls it
    // top-down with the parent's rectangle; the getters and setters call it themselves).
    void sync(const ParentRect& parent) const;
    void sync() const { sync(parentRect()); }
    // Syncs this rectangle and every one below it, active or not.
    void syncTree() const;

    void awake() override { sync(); }

private:
    Vec2 anchorRef(const ParentRect& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    FileValue fileAnchored_{FileValue::Kind::AnchoredPosition, this};
    FileValue fileSize_{FileValue::Kind::Size, this};

    // The anchor reference point the local position is currently relative to, and the parent it
    // was computed in (a new parent means the local position was set in the new parent's space).
    mutable Vec2 ref_{};
    mutable ObjectRef refParent_;
    mutable bool hasRef_ = false;
};

template <>
struct Codec<RectTransform::FileValue> {
    static void read(const json& j, RectTransform::FileValue& v, LoadContext& ctx, const std::string& p);
};
// A copy takes the original's anchored position once its parents are laid out; its size follows
// from the copied anchors and sizeDelta.
template <>
struct Clone<RectTransform::FileValue> {
    static void copy(const RectTransform::FileValue& from, RectTransform::FileValue& to, CloneContext& ctx);
};

}  // namespace engine
