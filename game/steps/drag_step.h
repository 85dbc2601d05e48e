#pragma once
// The base of the steps whose items are dragged one at a time onto a pan, a bowl or a plate (the
// pan frying and fish steps). The items' drag wiring calls OnBeginDrag with the item, OnDrag on
// every pointer move and the step's own drop operation on release. OnBeginDrag hides the hand,
// makes the item the current object (reading its number from its name when the step numbers its
// items) and lifts it under ParentObj; OnDrag hides the hand again and keeps the item under the
// finger. The drop puts it back where it was picked up, at once, accepted or not.
//
// Two helpers serve the steps that move a pair of pieces: placePiece() shows the first or the
// second of two pictures at the target, and hintPiece() points the hand at a piece still to be
// moved, whichever of the two the child moved first.
#include <vector>

#include "engine/core/component.h"
#include "game/steps/drag_record.h"

class DragStep : public engine::Component {
    COOKLING_COMPONENT(DragStep, engine::Component)
    static void reflect(engine::Reflector<DragStep>& r);

    using Objects = std::vector<engine::ObjectRef>;

    // ---- editor fields
    engine::ObjectRef HandAnim;    // the hand of the hint
    engine::ObjectRef ParentObj;   // holds the dragged item, drawn above the rest
    engine::ObjectRef CurrObj;     // the item being dragged (or last dragged)
    engine::ObjectRef TempParent;  // its parent before the drag
    int CurrId = 0;                // its number, read from its name
    int TempIndex = 0;             // its sibling index before the drag
    engine::Vec3 pos{};            // its world position when the drag began

    // ---- the items' drag wiring
    void OnBeginDrag(engine::ObjectRef obj);
    void OnDrag();

protected:
    // numberedItems: each item is named with its number, read into CurrId at the begin.
    explicit DragStep(bool numberedItems) : numberedItems_(numberedItems) {}

    // The distance from the current item to `target` in the x-y plane.
    float distanceTo(const engine::ObjectRef& target) const { return drag_.distance2D(target); }
    // Puts the current item back under its old parent, at its old sibling index and position.
    void putBack() const { drag_.restore(); }

    // The current item has reached the target of a pair: the drop sound plays, the item goes, and
    // the first picture of the pair is shown, or the second when the first is on show already.
    // Returns whether this was the second piece. `field` names `shown` in errors.
    bool placePiece(const Objects& shown, const char* field);
    // The hand hint for the first of `pieces` still on show, onto `target`: the hand slides from
    // `handFrom` (from the piece itself when none) and the request names the piece. Returns false,
    // showing nothing, when every piece has been moved.
    bool hintPiece(const Objects& pieces, const engine::ObjectRef& handFrom, const engine::ObjectRef& target);
    // The step asks for nothing more.
    static void hintsDone();

    static constexpr float kDropDistance = 2;  // accepted strictly closer than this to the target

private:
    bool numberedItems_;
    DragRecord drag_{CurrObj, TempParent, TempIndex, pos};
};
