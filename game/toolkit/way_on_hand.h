#pragma once
// The hand on the way on whenever the child is idle, on every screen: after kIdleSeconds without
// a touch while a control leads on (one that pops up gets its own seconds) and the cooking step
// asks for nothing the child can reach, the hand shows on the first control that leads on (waysOn: an ad's close button
// once it shows, the quit dialog's "no", the settings bar's way back, the menu's dish, the play button, a step's next
// button) and taps on it. A touch hides it and starts the wait again. When something else leads on meanwhile (an ad
// comes up, a new scene is loaded) the hand moves there. A step's own request (HintRecord) whose
// item is in reach comes first: its idle re-hint shows that hand instead. What leads on is looked
// for again only when the hierarchy or an active flag changed, when the hand is about to come,
// and twice a second (for a control that slides into reach), not every frame.
//
// The hand is drawn on a canvas of its own above everything (templates/IdleHand.json), made when
// first needed and kept across scene loads; it never takes a touch. The first WayOn to start in a
// world makes the system, so every scene with a way on has it.
#include "engine/core/object.h"
#include "engine/core/world.h"

class WayOnHand : public engine::System {
public:
    explicit WayOnHand(engine::World& world) : world_(world) {}
    void update(float deltaTime) override;

    static constexpr float kIdleSeconds = 6;

    // The way on the hand is showing (it points at the control's WayOn hintAt when that is set and
    // can be pressed); none while it is hidden.
    engine::ObjectRef shownOn() const { return on_; }
    // The hand object (none until first shown, and after its scene went).
    engine::ObjectRef hand() const { return hand_; }

private:
    bool touched();         // any pointer or back-key activity this frame
    void look();            // finds what leads on now (nothing while the step asks)
    bool stepAsks() const;  // the step's own request leads: its item is in reach
    void show(engine::Object& control);
    void follow(engine::Object& control);  // keeps the hand on the control, tapping
    void hide();
    engine::Object& pointedAt(engine::Object& control) const;  // the control, or its WayOn's hintAt

    engine::World& world_;
    float idle_ = 0;
    float shownFor_ = 0;
    engine::Vec2 lastPointer_{-1, -1};
    std::vector<engine::ObjectRef> ways_;  // what led on at the last look, in pressing order
    uint64_t lookedAt_ = 0;                // the world's activity version at that look
    float sinceLook_ = 0;
    engine::ObjectRef on_;
    engine::ObjectRef hand_;
    bool noTemplate_ = false;  // the hand's template could not be read: logged once, no hand
};
