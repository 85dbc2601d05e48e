#include "game/toolkit/way_on_hand.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/screen.h"
#include "game/toolkit/hint_hand.h"
#include "game/toolkit/hint_record.h"
#include "game/toolkit/way_on.h"

namespace {
constexpr float kTapSeconds = 0.8f;   // one tap: the hand lifts and comes down on the control
constexpr float kTapLift = 0.03f;     // how high it lifts, in screen heights
constexpr float kLookSeconds = 0.5f;  // the longest between two looks for the way on
}  // namespace

void WayOnHand::update(float) {
    float dt = world_.time().unscaledDeltaTime;
    if (touched()) {
        // A touch: the wait starts again, so the hand comes only after the child sits still.
        idle_ = 0;
        hide();
        return;
    }
    // The control may have gone with its scene: then the hand moves to what leads on now.
    engine::Object* shown = hand_.get() ? on_.get() : nullptr;
    sinceLook_ += dt;
    // Looking hit-tests every control that might lead on: done when the screen may have changed
    // (objects activated, moved in the hierarchy, made or gone), when the hand is about to come,
    // and now and then for what moves into reach by itself.
    if (world_.activityVersion() != lookedAt_ || sinceLook_ >= kLookSeconds || (on_ && !shown) ||
        (!shown && idle_ + dt >= kIdleSeconds))
        look();
    if (ways_.empty()) {
        // The step's own request, or nothing to press: the wait starts again, so a button that
        // pops up gets its own idle seconds before the hand comes.
        idle_ = 0;
        hide();
        return;
    }
    if (shown && !ways_.front().sameSlot(on_)) {
        hide();  // something else leads on now (an ad came up): the hand goes there
        shown = nullptr;
    }
    if (shown) {
        shownFor_ += dt;
        follow(*shown);
        return;
    }
    idle_ += dt;
    if (idle_ >= kIdleSeconds)
        if (engine::Object* control = ways_.front().get()) show(*control);
}

void WayOnHand::look() {
    ways_ = stepAsks() ? std::vector<engine::ObjectRef>{} : waysOn(world_).controls;
    sinceLook_ = 0;
    lookedAt_ = world_.activityVersion();
}

bool WayOnHand::touched() {
    auto& input = world_.system<engine::InputSystem>();
    engine::Vec2 p = input.pointerPosition();
    bool moved = p.x != lastPointer_.x || p.y != lastPointer_.y;
    bool first = lastPointer_.x < 0;
    lastPointer_ = p;
    return input.pointerPressed() || input.backKeyDown() || (moved && !first);
}

bool WayOnHand::stepAsks() const {
    // The step's hand may run under a dialog laid over the step: then the way out of the dialog
    // leads, not the item the dialog covers.
    const HintRecord* hint = world_.findSystem<HintRecord>();
    engine::Object* item = hint ? hint->item.get() : nullptr;
    return item && hint->asking && (hint->running() || hint->pending()) && underFinger(world_, *item);
}

void WayOnHand::show(engine::Object& control) {
    if (!hand_.get()) {
        if (noTemplate_) return;
        auto t = world_.loadTemplate("IdleHand");
        if (!t) {
            noTemplate_ = true;
            engine::log::error("idle hand: templates/IdleHand.json could not be read; no hand on the way on");
            return;
        }
        engine::ObjectRef root = world_.instantiate(*t);
        world_.dontDestroyOnLoad(root);
        hand_ = root->transform().childCount() > 0 ? root->transform().child(0) : root;
    }
    on_ = control.ref();
    shownFor_ = 0;
    engine::log::info("idle hand: on " + control.path());
    hand_->setActive(true);
    follow(control);
}

void WayOnHand::follow(engine::Object& control) {
    auto& input = world_.system<engine::InputSystem>();
    engine::Vec2 at = input.screenPointOf(pointedAt(control));
    engine::Vec2 screen = world_.screenSize();
    // Lifts and comes down once a tap; near the right edge the hand points from the left, so it
    // stays whole on the screen.
    float phase = std::fmod(shownFor_, kTapSeconds) / kTapSeconds;
    float lift = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
    at.y -= lift * kTapLift * screen.y;
    HintHand::hideOthers(world_, *hand_);  // one hand at a time: this one has the screen now
    engine::DrawContext ctx = engine::screenContext(world_);
    engine::Transform& tf = hand_->transform();
    tf.setPosition(engine::screenToWorld(ctx, at));
    engine::Vec3 s = tf.localScale();
    float mirror = at.x > 0.8f * screen.x ? -1.f : 1.f;
    tf.setLocalScale({std::fabs(s.x) * mirror, s.y, s.z});
}

engine::Object& WayOnHand::pointedAt(engine::Object& control) const {
    const WayOn* way = control.getComponent<WayOn>();
    engine::Object* other = way ? way->hintAt.get() : nullptr;
    return other && pressableNow(world_, *other) ? *other : control;
}

void WayOnHand::hide() {
    on_ = {};
    if (engine::Object* h = hand_.get(); h && h->activeSelf()) h->setActive(false);
}
