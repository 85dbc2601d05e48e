#pragma once
// Pointer and back-key input. Backends, scripts and tests inject events exactly as a finger would
// send them; they are queued and dispatched at the start of the next frame (phase Early), in order:
//   down    -> IPointerDownHandler on the object hit (topmost in drawing order), or its nearest
//              ancestor with one
//   move    -> once the pointer is dragThreshold pixels from the press: IBeginDragHandler, then
//              IDragHandler on that move and every later one; both on the nearest object, from the
//              one hit at the press upwards, with an IDragHandler
//   up      -> IEndDragHandler when dragging; IPointerUpHandler (where the down went, else the
//              click handler); IPointerClickHandler when there was no drag and the nearest click
//              handler above the object under the release is the one above the object pressed
//   cancel  -> the system took the press away (focus lost, the app went to the background): as
//              up where the pointer last was, but never a click
// A handler counts while its component is enabled on an active object; every call is isolated.
// Hit testing honours active flags, raycast-target graphics and fade-group pointer-hit flags.
// One pointer: a second finger is ignored by the backend; a down while pressed ends the first
// press. Pointer-down points are also presses for the debug overlay's buttons; a press on one of
// its buttons reaches nothing else (no down, drag or click), wherever the pointer goes after.
#include <deque>

#include "engine/core/pointer_events.h"
#include "engine/core/world.h"

namespace engine {

class Overlay;

class InputSystem : public System {
public:
    explicit InputSystem(World& world);
    Phase phase() const override { return Phase::Early; }
    void update(float deltaTime) override;

    // Injection (screen pixels, origin top-left).
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    void pointerCancel();
    void backKey();

    // State as of the current frame.
    Vec2 pointerPosition() const { return position_; }
    bool pointerPressed() const { return pressed_; }
    bool backKeyDown() const { return backThisFrame_; }  // went down in this frame
    bool dragging() const { return dragging_; }
    // Whether the current press reached something that can be dragged, or pressed.
    bool pressCanDrag() const { return pressed_ && dragObject_; }
    bool pressCanClick() const { return pressed_ && upObject_; }
    // In the frame of a press that reached nothing because a fade group keeps the draggable under
    // it deaf (an item whose turn it is not): that draggable. None otherwise.
    ObjectRef refusedDrag() const { return refusedThisFrame_ ? refused_ : ObjectRef{}; }

    // Topmost object under a screen point that takes pointer events; none if nothing.
    ObjectRef hitTest(Vec2 screen) const;
    // Where a finger would touch the object: the centre of its layout rectangle, else its position.
    Vec2 screenPointOf(const Object& o) const;

    float dragThreshold = 10;  // pixels

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel, Back } kind;
        Vec2 position;
        bool overlayTook = false;  // Down: on a debug overlay button
    };
    void dispatch(const Event& e);
    void release(Vec2 screen, bool mayClick = true);
    PointerEvent event(Vec2 delta) const;

    World& world_;
    Overlay& overlay_;
    std::deque<Event> queue_;
    Vec2 position_{};
    Vec2 pressPosition_{};
    bool pressed_ = false;
    bool dragging_ = false;
    bool backThisFrame_ = false;
    bool refusedThisFrame_ = false;
    ObjectRef refused_;
    ObjectRef pressedObject_;  // hit at the press
    ObjectRef upObject_;       // receives pointer-up
    ObjectRef clickObject_;    // the click handler above the pressed object
    ObjectRef dragObject_;     // the drag handler above the pressed object
};

// The current world's input, for game code.
InputSystem& input();

}  // namespace engine
