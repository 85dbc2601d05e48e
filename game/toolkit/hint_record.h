#pragma once
// The hand hint the game offers right now: which item the hand starts from and where it slides
// to. ExtensionMethods::arrowhandAnim writes it (HintRecord::started); the autoplay reads it to do
// what a child following the hint would, and the idle hint (idle_hint.h) to show it again. One
// record per world.
#include "engine/core/object.h"
#include "engine/core/world.h"

class HintRecord : public engine::System {
public:
    explicit HintRecord(engine::World& world) : world_(world) {}
    // Shows the last hint again when the child has done nothing for a while (idle_hint.cpp).
    void update(float deltaTime) override;

    engine::ObjectRef hand;    // the hand object; the hint runs while it is active
    engine::ObjectRef item;    // where the hand starts: the thing to drag
    engine::ObjectRef target;  // where it slides to
    engine::Vec3 end{};        // the target's world position when the hint started
    long count = 0;            // hints started in this world

    bool running() const {
        engine::Object* h = hand.get();
        return h && h->activeInHierarchy();
    }

    // Records a hint that starts now in the current world (none: nothing to record).
    static void started(const engine::ObjectRef& hand, const engine::ObjectRef& item, const engine::ObjectRef& target) {
        engine::World* w = engine::World::currentOrNull();
        if (!w) return;
        HintRecord& r = w->system<HintRecord>();
        r.hand = hand;
        r.item = item;
        r.target = target;
        if (engine::Object* t = target.get()) r.end = t->transform().position();
        ++r.count;
        r.idle = 0;
    }

    // Seconds without a touch and without a running hint after which the hint shows again.
    static constexpr float kIdleSeconds = 6;
    float idle = 0;

private:
    engine::World& world_;
};
