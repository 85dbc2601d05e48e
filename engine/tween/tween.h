#pragma once
// Tweens driven by named arguments: move an object's world position, scale its local scale, or
// run a float from one value to another through an update callback. They advance on game time in
// the frame's Late phase, pause while their object is inactive in the hierarchy and vanish with it.
//
//     tween::MoveTo(hand, {{"position", target}, {"easeType", EaseType::linear},
//                          {"loopType", LoopType::loop}, {"time", 1.0f}});
//
// Keys are matched without regard to letter case; ease and loop types may also be given as their
// number or name. All kinds take
//   "time" (seconds, default 1), "easeType" (default linear), "loopType" (default none),
//   "onComplete" (method name), "onCompleteTarget" (object; default the tweened object),
//   "oncompleteparams" (int passed to the completion method; without it the method gets none);
// MoveTo needs "position" (world), ScaleTo needs "scale" (local), ValueTo needs "from" and "to" and
// takes "onupdate" (method receiving the current float every frame) and "onupdatetarget".
// Callbacks are called by name on every component of the target that has the method. At the end
// of a pass the end value is set exactly, then the completion method is called; looping tweens
// call it at the end of every pass and never stop by themselves.
//
// A new tween of the same kind on the same object replaces the running one. An unknown key, a
// value of the wrong type or a missing required key logs one error line naming the key, and no
// tween starts.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine::tween {

enum class LoopType {
    none = 0,
    loop = 1,      // each pass restarts from the start point
    pingPong = 2,  // passes go back and forth between start and end
};

using Value = std::variant<float, int, bool, std::string, Vec3, ObjectRef, EaseType, LoopType>;
using Args = std::vector<std::pair<std::string, Value>>;

// Each returns whether the tween started.
bool MoveTo(const ObjectRef& object, const Args& args);
bool ScaleTo(const ObjectRef& object, const Args& args);
bool ValueTo(const ObjectRef& object, const Args& args);

// Stops every tween on the object (no end value, no callback).
void Stop(const ObjectRef& object);
// Stops the object's move tween (its other tweens run on) and returns where it was going: the end
// of its current pass. Nothing when no move ran.
std::optional<Vec3> StopMove(const ObjectRef& object);
// Tweens running (or paused) on the object.
int Count(const ObjectRef& object);

}  // namespace engine::tween

COOKLING_ENUM_NAMES(engine::tween::LoopType, "none", "loop", "pingPong")
