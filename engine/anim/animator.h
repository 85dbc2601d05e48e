#pragma once
// The animator: named states, each a keyframed clip over its object and the objects below it,
// switched by Play(name) or by transitions that a trigger sets off. Time advances in update(), so
// a disabled animator (or one on an inactive object) holds its pose.
//
// Scene file form:
//   {"type": "Animator", "defaultState": "Idle",
//    "states": [{"name": "Open", "length": 0.5, "loop": false,
//                "tracks": [{"path": "Lid", "property": "localPosition", "keys": [[0, [0, 0]], [0.5, [0, 80]]]},
//                           {"path": "", "property": "opacity", "keys": [[0, 0], [0.25, 1]]}],
//                "events": [{"time": 0.5, "method": "OnOpened", "arg": 1}]}],
//    "transitions": [{"from": "any", "to": "Open", "trigger": "Open"}]}
//
// Track properties and their key values:
//   position, localPosition  [x, y] or [x, y, z]   (world / local position; two numbers keep z)
//   anchoredPosition         [x, y]                (the layout rectangle's anchored position)
//   scale                    n, [x, y] or [x, y, z] (local scale; a number scales uniformly)
//   rotation                 z or [x, y, z]        (local Euler angles in degrees; a number turns z only)
//   opacity                  n                     (the fade group's alpha; the group is added when missing)
//   imageAlpha               n                     (the alpha of the image's (or text's) colour)
//   sprite                   "path" or null        (the image's sprite)
//   active                   true / false          (the object's active flag)
// Numbers and vectors are linear between keys; sprite and active step (the last key at or before
// the time). Before the first key the first value holds, after the last the last.
//
// Events are called by method name on every component of the animator's object that has the
// method (with the optional argument), when the state's time passes them.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimProperty {
    Position,
    LocalPosition,
    AnchoredPosition,
    Scale,
    Rotation,
    Opacity,
    ImageAlpha,
    Sprite,
    Active
};

struct AnimKey {
    float time = 0;
    Vec3 value{};  // numbers and flags in x (a flag is 0 or 1)
    SpritePtr sprite;
};

struct AnimTrack {
    std::string path;  // child path from the animator's object; "" is the object itself
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimKey> keys;  // in time order
    int axes = 0b111;           // which of x, y, z the keys set (bit 0 = x); the others keep their value

    // The value at time t: interpolated for numbers and vectors, stepped for sprites and flags.
    AnimKey sample(float t) const;
};

struct AnimEvent {
    float time = 0;
    std::string method;
    Arg arg;
};

struct AnimState {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
    static void reflect(Reflector<AnimState>& r);
};

struct AnimTransition {
    std::string from;  // a state name, or "any"
    std::string to;
    std::string trigger;
    static void reflect(Reflector<AnimTransition>& r);
};

template <>
struct Codec<AnimTrack> {
    static void read(const json& j, AnimTrack& v, LoadContext& ctx, const std::string& p);
};
template <>
struct Codec<AnimEvent> {
    static void read(const json& j, AnimEvent& v, LoadContext& ctx, const std::string& p);
};

class Animator : public Component {
    COOKLING_COMPONENT(Animator, Component)
    static void reflect(Reflector<Animator>& r);

    // Editor fields.
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;  // entered when the animator wakes; none when empty

    // Enters `state` at normalizedTime x its length (from its start by default, also when it is
    // already playing) and shows that pose at once. Layer 0 is the only layer (-1 means "any
    // layer", the same). An unknown state or layer logs one error line and changes nothing.
    void Play(std::string_view state, int layer, float normalizedTime = 0);
    void Play(std::string_view state) { Play(state, 0, 0); }
    // A set trigger stays set until a transition from the current state (or from "any") uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    const std::string& currentState() const;  // "" when no state has been entered
    // Time in the state divided by its length; goes on past 1 (a loop's whole part counts the passes).
    float normalizedTime() const;

    void awake() override;
    void update() override;

private:
    const AnimState* current() const { return current_ < 0 ? nullptr : &states[current_]; }
    int findState(std::string_view name) const;
    void enter(int state, double time);
    bool takeTransition();
    double clipTime(double t) const;
    void applyPose(double t);
    void fireEvents(double from, double to, bool inclusive);

    int current_ = -1;
    double time_ = 0;                 // seconds since the state was entered (plus its start offset)
    bool fresh_ = false;              // events at the entry time are still to fire
    bool holding_ = false;            // a finished non-looping state whose last pose is shown
    long entries_ = 0;                // counts state entries, so an event that switches state ends the old one's
    std::vector<ObjectRef> targets_;  // per track of the current state
    std::set<std::string, std::less<>> triggers_;
};

}  // namespace engine
