/*
 * Queues pointer and back-key events as they arrive and plays them, once per update, against the
 * UI objects under the pointer. A press picks its receivers once, by walking up from the object
 * hit, and stores them. Later moves and the release go to those stored objects, even after the
 * pointer has left them. Release sends the closing calls and then clears the stored press.
 */
#include "engine/input/input_system.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/ui/overlay.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_hit.h"

namespace engine {

namespace {

template <class I>
bool hasHandler(const Object& o) {
    for (const auto& c : o.components())
        if (componentCast<I>(*c) && !c->isDestroying() && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or its nearest ancestor with an active handler of kind I.
template <class I>
ObjectRef handlerAbove(const ObjectRef& from) {
    for (Object* o = from.get(); o; o = o->transform().parentPtr())
        if (hasHandler<I>(*o)) return o->ref();
    return {};
}

// Calls every active handler of kind I on the target, each isolated.
template <class I, class F>
void send(const ObjectRef& target, const char* hook, F call) {
    // Nothing is sent when no handler was found.
    Object* o = target.get();
    if (!o) return;
    std::vector<Ref<Component>> receivers;  // a handler may add or remove components
    for (const auto& c : o->components())
        if (componentCast<I>(*c)) receivers.emplace_back(c.get());
    for (const auto& r : receivers) {
        Component* c = r.get();
        // Checked again just before each call, because an earlier handler in this loop may have
        // destroyed or disabled this component.
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        World::guarded(*c, hook, [&] { call(*componentCast<I>(*c)); });
    }
}

}  // namespace

InputSystem::InputSystem(World& world) : world_(world), overlay_(world.system<Overlay>()) {}

void InputSystem::pointerDown(Vec2 screen) {
    // Decided now, against the buttons the user sees: the overlay's next frame has none yet.
    queue_.push_back({Event::Kind::Down, screen, overlay_.takes(screen)});
    overlay_.press(screen);
}
void InputSystem::pointerMove(Vec2 screen) { queue_.push_back({Event::Kind::Move, screen}); }
void InputSystem::pointerUp(Vec2 screen) { queue_.push_back({Event::Kind::Up, screen}); }
void InputSystem::pointerCancel() { queue_.push_back({Event::Kind::Cancel, {}}); }
void InputSystem::backKey() { queue_.push_back({Event::Kind::Back, {}}); }

void InputSystem::update(float) {
    // Both flags are cleared before dispatch, so they last from the update that sets them until
    // the next one.
    backThisFrame_ = false;
    refusedThisFrame_ = false;
    // Events that handlers inject now belong to the next frame.
    auto events = std::exchange(queue_, {});
    for (const Event& e : events) dispatch(e);
}

// A snapshot of the current fields, so callers must update position and drag state before building
// it.
PointerEvent InputSystem::event(Vec2 delta) const {
    return {position_, pressPosition_, delta, pressedObject_, dragging_};
}

void InputSystem::dispatch(const Event& e) {
    // Taken before position_ changes: from (100, 50) to (104, 53) gives (4, 3). Back and Cancel
    // carry no position and don't use it.
    Vec2 delta = e.position - position_;
    switch (e.kind) {
    case Event::Kind::Back:
        backThisFrame_ = true;
        return;
    case Event::Kind::Down: {
        // Ends the earlier press at its own last position, so this must run before position_ is
        // overwritten. It can still click there.
        if (pressed_) release(position_);
        position_ = pressPosition_ = e.position;
        pressed_ = true;
        dragging_ = false;
        // A press the overlay took is a press on nothing for the game.
        pressedObject_ = e.overlayTook ? ObjectRef{} : hitTest(e.position);
        ObjectRef downObject = handlerAbove<IPointerDownHandler>(pressedObject_);
        clickObject_ = handlerAbove<IPointerClickHandler>(pressedObject_);
        dragObject_ = handlerAbove<IDragHandler>(pressedObject_);
        // With no down handler, the click handler gets the pointer-up.
        upObject_ = downObject ? downObject : clickObject_;
        if (!downObject && !clickObject_ && !dragObject_ && !e.overlayTook) {
            refused_ = handlerAbove<IDragHandler>(raycastUi(world_, e.position, true));
            refusedThisFrame_ = bool(refused_);
        }
        PointerEvent ev = event({});
        send<IPointerDownHandler>(downObject, "onPointerDown", [&](IPointerDownHandler& h) { h.onPointerDown(ev); });
        return;
    }
    case Event::Kind::Move: {
        position_ = e.position;
        if (!pressed_) return;
        if (!dragging_ && dragObject_) {
            Vec2 d = position_ - pressPosition_;
            // Measured from the press, not the last move: a press at (0, 0) moved to (6, 0) stays
            // a press, then (6, 8) is 10 pixels away and starts the drag.
            if (std::hypot(d.x, d.y) >= dragThreshold) {
                dragging_ = true;
                PointerEvent ev = event(delta);
                send<IBeginDragHandler>(dragObject_, "onBeginDrag", [&](IBeginDragHandler& h) { h.onBeginDrag(ev); });
            }
        }
        // Not an else, so the move that starts a drag also delivers its first onDrag, with only
        // that move's delta.
        if (dragging_) {
            PointerEvent ev = event(delta);
            send<IDragHandler>(dragObject_, "onDrag", [&](IDragHandler& h) { h.onDrag(ev); });
        }
        return;
    }
    case Event::Kind::Up:
        position_ = e.position;
        // An up with no press, such as one after a cancel, only moves the pointer.
        if (pressed_) release(e.position);
        return;
    case Event::Kind::Cancel:
        if (pressed_) release(position_, false);
        return;
    }
}

void InputSystem::release(Vec2 screen, bool mayClick) {
    // Built while the press is still intact, so the handlers can see whether it was a drag.
    PointerEvent ev = event({});
    if (dragging_) send<IEndDragHandler>(dragObject_, "onEndDrag", [&](IEndDragHandler& h) { h.onEndDrag(ev); });
    send<IPointerUpHandler>(upObject_, "onPointerUp", [&](IPointerUpHandler& h) { h.onPointerUp(ev); });
    if (mayClick && !dragging_ && clickObject_) {
        // Compares the click handlers, not the objects hit, so pressing a button's icon and
        // releasing on its label still clicks.
        ObjectRef clickHere = handlerAbove<IPointerClickHandler>(hitTest(screen));
        if (clickHere == clickObject_)
            send<IPointerClickHandler>(clickObject_, "onPointerClick",
                                       [&](IPointerClickHandler& h) { h.onPointerClick(ev); });
    }
    // Cleared only after the handlers ran, so a handler that queries the input still sees the
    // press.
    pressed_ = dragging_ = false;
    pressedObject_ = upObject_ = clickObject_ = dragObject_ = {};
}

ObjectRef InputSystem::hitTest(Vec2 screen) const { return raycastUi(world_, screen); }

Vec2 InputSystem::screenPointOf(const Object& o) const {
    // Lays out first, so the rectangle read below is up to date.
    layoutUi(world_);
    DrawContext ctx = screenContext(world_);
    const Transform& t = o.transform();
    if (const RectTransform* rt = o.getComponent<RectTransform>()) {
        Vec2 c = rt->rect().center();
        return ctx.toScreen(t.transformPoint({c.x, c.y, 0}));
    }
    return ctx.toScreen(t.position());
}

InputSystem& input() { return World::current().system<InputSystem>(); }

}  // namespace engine
