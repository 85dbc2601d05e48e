#pragma once
// The drag protocol shared by the cooking steps. A step's draggable items call its begin
// operation with themselves (begin-drag), its drag operation on every pointer move and its drop
// operation on release (end-drag). For the length of a drag the item is a child of the step's
// parent-while-dragging object and sits under the finger; on release it goes back under its old
// parent, at its old sibling index and world position, at once (no glide), whether the step
// accepted it or not. An accepted item is usually hidden by the step, so it is back in place but
// invisible.
//
// DragRecord does this bookkeeping over the step's own editor fields (the dragged object, its
// parent, sibling index and world position before the drag), so scenes and tests that read or
// set those fields by name see one record. Hiding the hand, item numbers and the accept actions
// differ per step and stay with the step.
#include <vector>

#include "engine/core/object.h"

class DragRecord {
public:
    DragRecord(engine::ObjectRef& current, engine::ObjectRef& parent, int& siblingIndex, engine::Vec3& position)
        : current_(current), parent_(parent), siblingIndex_(siblingIndex), position_(position) {}
    DragRecord(const DragRecord&) = delete;
    DragRecord& operator=(const DragRecord&) = delete;

    // Makes `item` the current object, records where it stands, and moves it under
    // `parentWhileDragging` keeping its world position.
    void begin(const engine::ObjectRef& item, const engine::ObjectRef& parentWhileDragging);
    // Places the current object under the pointer.
    void follow() const;

    // The begin and the moves of a numbered item's drag as the one-item-at-a-time steps do them:
    // the hand hides, the item's number (read from its name) goes to `id`, its label (the
    // optional entry `id` of `labels`) shows, and the item is lifted under `parentWhileDragging`;
    // on every move the hand stays hidden and the item under the finger.
    void beginItem(const engine::ObjectRef& item, const engine::ObjectRef& hand,
                   const std::vector<engine::ObjectRef>& labels, int& id, const engine::ObjectRef& parentWhileDragging);
    void followItem(const engine::ObjectRef& hand) const;
    // Puts the current object back under the recorded parent, at the recorded sibling index and
    // world position.
    void restore() const;

    // Distances from the current object to `target` between world positions: in the x-y plane,
    // or in three dimensions.
    float distance2D(const engine::ObjectRef& target) const;
    float distance3D(const engine::ObjectRef& target) const;

    const engine::ObjectRef& current() const { return current_; }

private:
    engine::ObjectRef& current_;
    engine::ObjectRef& parent_;
    int& siblingIndex_;
    engine::Vec3& position_;
};
