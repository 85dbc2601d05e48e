#pragma once
// The system that owns and advances every tween of a world (frame phase Late). Game code uses
// tween.h; this is the engine side, also used by benchmarks.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace engine::tween {

enum class Kind { Move, Scale, Value };
const char* kindName(Kind kind);  // "MoveTo", "ScaleTo", "ValueTo"

struct Callback {
    std::string method;  // empty: none
    ObjectRef target;
    Arg arg;
    bool reported = false;  // a delivery problem was logged already
};

struct Tween {
    ObjectRef object;
    Kind kind = Kind::Move;
    Vec3 from, to;  // value tweens use x
    float duration = 1;
    EaseType easeType = EaseType::linear;
    LoopType loopType = LoopType::none;
    Callback onUpdate, onComplete;

    float elapsed = 0;     // in the current pass
    bool reverse = false;  // the current ping-pong pass runs from `to` back to `from`
    bool stopped = false;
};

class TweenSystem : public System {
public:
    explicit TweenSystem(World&) {}
    void update(float deltaTime) override;

    // Starts a tween, replacing one of the same kind on the same object.
    void start(Tween tween);
    void stop(const Object& object);
    // Stops the object's move tween, returning the end of the pass it was on; nothing when none ran.
    std::optional<Vec3> stopMove(const Object& object);
    int count(const Object& object) const;
    int size() const;  // tweens in flight over all objects

private:
    void advance(size_t index, Object& object, float deltaTime);
    // Calls one of the tween's callbacks; `which` points into the tween at `index`.
    void deliver(size_t index, Callback Tween::*which, const Arg& arg);

    // Callbacks may start or stop tweens while update() walks this list: it is only appended to
    // and marked during the walk, and compacted afterwards (so indices stay valid).
    std::vector<Tween> tweens_;
};

}  // namespace engine::tween
