#pragma once
// Pointer and back-key input. Backends, scripts and tests inject events exactly as a finger would
// send them; they are queued and dispatched at the start of the next frame (phase Early):
//   down    -> IPointerDownHandler on the object hit (topmost in drawing order)
//   move    -> after the pointer has moved dragThreshold pixels from the press: IBeginDragHandler,
//              then IDragHandler on every move; both on the object hit at the press (or its nearest
//              ancestor with a handler)
//   up      -> IEndDragHandler when dragging; IPointerUpHandler; IPointerClickHandler when the
//              pointer went down and up on the same object without a drag
// Hit testing honours active flags, raycast-target images and fade-group pointer-hit flags.
// One pointer: a second finger is ignored by the backend.
#include <deque>

#include "engine/core/pointer_events.h"
#include "engine/core/world.h"

namespace engine {

class InputSystem : public System {
public:
    explicit InputSystem(World& world);
    Phase phase() const override { return Phase::Early; }
    void update(float deltaTime) override;

    // Injection (screen pixels, origin top-left).
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    void backKey();

    // State as of the current frame.
    Vec2 pointerPosition() const { return position_; }
    bool pointerPressed() const { return pressed_; }
    bool backKeyDown() const { return backThisFrame_; }  // went down in this frame
    bool dragging() const { return dragging_; }

    // Topmost object under a screen point that takes pointer events; none if nothing.
    ObjectRef hitTest(Vec2 screen) const;
    // Where a finger would touch the object: the centre of its layout rectangle, else its position.
    Vec2 screenPointOf(const Object& o) const;

    float dragThreshold = 10;  // pixels

private:
    struct Event {
        enum class Kind { Down, Move, Up, Back } kind;
        Vec2 position;
    };
    void dispatch(const Event& e);

    World& world_;
    std::deque<Event> queue_;
    Vec2 position_{};
    Vec2 pressPosition_{};
    bool pressed_ = false;
    bool dragging_ = false;
    bool backThisFrame_ = false;
    ObjectRef pressedObject_;
    ObjectRef dragObject_;
};

// The current world's input, for game code.
InputSystem& input();

}  // namespace engine
