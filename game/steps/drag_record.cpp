/*
 * Lifts a dragged object out of its parent and puts it back, keeping its old place in variables
 * that the owner lends by reference. begin has to run first, since follow, restore and the
 * distances all work on the object it made current.
 */
#include "game/steps/drag_record.h"

#include <cmath>

#include "game/steps/step_support.h"
#include "game/toolkit/extension_methods.h"

void DragRecord::begin(const engine::ObjectRef& item, const engine::ObjectRef& parentWhileDragging) {
    current_ = item;
    // The old place is read before setParent changes the parent and sibling index; read
    // afterwards, it would make restore return the item to the drag parent.
    engine::Transform& t = item->transform();
    position_ = t.position();
    parent_ = t.parent();
    siblingIndex_ = t.siblingIndex();
    t.setParent(parentWhileDragging, true);
}

void DragRecord::follow() const { ExtensionMethods::getMousePosition(current_); }

void DragRecord::beginItem(const engine::ObjectRef& item, const engine::ObjectRef& hand,
                           const std::vector<engine::ObjectRef>& labels, int& id,
                           const engine::ObjectRef& parentWhileDragging) {
    ExtensionMethods::HideHand(hand);
    id = steps::itemNumber(item);
    steps::setActiveIfSet(steps::entry(labels, id, "TextArr"), true);
    // Runs after the number is stored and the label shown.
    begin(item, parentWhileDragging);
}

void DragRecord::followItem(const engine::ObjectRef& hand) const {
    ExtensionMethods::HideHand(hand);
    follow();
}

void DragRecord::restore() const {
    engine::Transform& t = current_->transform();
    // The parent goes first because a sibling index counts among the children of one parent, so it
    // means the old slot only once the item is back there.
    t.setParent(parent_, true);
    t.setSiblingIndex(siblingIndex_);
    t.setPosition(position_);
}

// Depth is ignored, so objects on different layers can still meet: offsets of 3 and 4 give 5
// whatever the z values.
float DragRecord::distance2D(const engine::ObjectRef& target) const {
    engine::Vec3 a = current_->transform().position();
    engine::Vec3 b = target->transform().position();
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float DragRecord::distance3D(const engine::ObjectRef& target) const {
    return ExtensionMethods::getDistance(current_, target);
}
