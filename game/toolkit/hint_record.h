#pragma once
// What the game asks of the child right now, and the hand that shows it.
//
// Two things, kept apart: the hand animation (the hand slides from `from` to `to`, over and over)
// and the request (drag `item` onto `target`). ExtensionMethods::arrowhandAnim records both, with
// the request taken from the hand's start and end, which is right when the hand starts at the
// item. A step whose hand starts somewhere else (at a target, or with no hand at all) names the
// request itself with expect() right after; a step that asks for nothing more says finished().
// The autoplay drags `item` onto `target`; the idle re-hint (idle_hint.cpp) shows the hand again,
// and a press on an item whose turn it is not wiggles that item (for as long as the finger stays
// on it), plays the soft "not now" sound and shows the hand on the item asked for at once. One
// record per world.
#include <functional>

#include "engine/core/object.h"
#include "engine/core/world.h"

class HintRecord : public engine::System {
public:
    explicit HintRecord(engine::World& world) : world_(world) {}
    // Shows the last hint again when the child has done nothing for a while (idle_hint.cpp).
    void update(float deltaTime) override;

    // ---- the hand animation
    engine::ObjectRef hand;  // the hand object; the hint runs while it is active (may be none)
    engine::ObjectRef from;  // where the hand starts
    engine::ObjectRef to;    // where it slides to
    float passTime = 1;      // seconds of one pass, kept so a replay runs as the step asked
    // ---- the request
    engine::ObjectRef item;    // the thing to drag
    engine::ObjectRef target;  // where it goes
    bool asking = false;       // false once the step asks for nothing (finished())
    long count = 0;            // requests made in this world

    // Whether the hand is on show.
    bool running() const {
        engine::Object* h = hand.get();
        return h && h->activeInHierarchy();
    }
    // Whether there is something to drag now: a request whose item is on show and can be picked
    // up (active, not scaled away, not faded out or made deaf by a fade group).
    bool pending() const;

    // A hand animation starts now in the current world; the request becomes "drag from onto to".
    static void started(const engine::ObjectRef& hand, const engine::ObjectRef& from, const engine::ObjectRef& to,
                        float passTime) {
        HintRecord* r = current();
        if (!r) return;
        r->hand = hand;
        r->from = from;
        r->to = to;
        r->passTime = passTime;
        r->request(from, to);
    }
    // The step names what to drag and where, keeping the hand animation as it is.
    static void expect(const engine::ObjectRef& item, const engine::ObjectRef& target) {
        if (HintRecord* r = current()) r->request(item, target);
    }
    // The step asks for nothing more: no idle hint, nothing for the autoplay to drag.
    static void finished() {
        if (HintRecord* r = current()) {
            r->asking = false;
            r->idle = 0;
        }
    }

    // Plays the soft "not now" sound; set by the game, which owns the sounds.
    static inline std::function<void()> nudgeSound;

    // Seconds without a touch and without a running hint after which the hint shows again.
    static constexpr float kIdleSeconds = 6;
    float idle = 0;

private:
    void nudge(engine::Object& item);  // a press on `item`, which is not its turn
    engine::ObjectRef nudged_;         // wobbles on while the press that found it lasts
    void showAgain();                  // the hand runs again, the request unchanged

    static HintRecord* current() {
        engine::World* w = engine::World::currentOrNull();
        return w ? &w->system<HintRecord>() : nullptr;
    }
    void request(const engine::ObjectRef& i, const engine::ObjectRef& t) {
        item = i;
        target = t;
        asking = true;
        ++count;
        idle = 0;
    }

    engine::World& world_;
};
