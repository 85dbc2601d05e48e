/*
 * Keeps the tweens in one list and moves them along each frame. update() walks the list by index
 * and passes live tweens on active objects to advance(), which writes the new value to the
 * transform or sends it through deliver(), then handles the end of a pass. Stopping or replacing a
 * tween only marks it; marked tweens are skipped and removed after the walk, since callbacks can
 * re-enter the class while it runs.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_event.h"
#include "engine/core/time.h"

namespace engine::tween {

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Move:
        return "MoveTo";
    case Kind::Scale:
        return "ScaleTo";
    case Kind::Value:
        return "ValueTo";
    }
    return "tween";
}

void TweenSystem::start(Tween tween) {
    Object* o = tween.object.get();
    // The old tween is marked before the new one is appended, so the new one is not caught by its
    // own start.
    for (Tween& t : tweens_)
        if (t.kind == tween.kind && !t.stopped && t.object.get() == o) t.stopped = true;
    tweens_.push_back(std::move(tween));
}

void TweenSystem::stop(const Object& object) {
    for (Tween& t : tweens_)
        if (t.object.get() == &object) t.stopped = true;
}

std::optional<Vec3> TweenSystem::stopMove(const Object& object) {
    for (Tween& t : tweens_)
        if (t.kind == Kind::Move && !t.stopped && t.object.get() == &object) {
            t.stopped = true;
            // A returning ping-pong pass ends at `from`: a move from 0 to 10 stopped on its way
            // back gives 0.
            return t.reverse ? t.from : t.to;
        }
    return std::nullopt;
}

int TweenSystem::count(const Object& object) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](const Tween& t) { return !t.stopped && t.object.get() == &object; }));
}

int TweenSystem::size() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) {
        Object* o = t.object.get();
        return !t.stopped && o && !o->isDestroying();
    }));
}

void TweenSystem::update(float deltaTime) {
    // Tweens started by callbacks during this walk begin with the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (t.stopped) continue;
        Object* o = t.object.get();
        if (!o || o->isDestroying()) {
            t.stopped = true;
            continue;
        }
        // While the object is inactive its tween is skipped but not marked, so elapsed stands
        // still and it resumes there.
        if (o->activeInHierarchy()) advance(i, *o, deltaTime);
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.stopped; });
}

void TweenSystem::advance(size_t index, Object& object, float deltaTime) {
    Tween* t = &tweens_[index];
    t->elapsed += deltaTime;
    // The slack lets a pass whose summed frame times fall a hair short of the duration end in this
    // frame.
    const bool passDone = t->elapsed >= t->duration - static_cast<float>(kTimeSlack);
    const Vec3 a = t->reverse ? t->to : t->from;
    const Vec3 b = t->reverse ? t->from : t->to;
    // The end of a pass is set exactly, not through the curve.
    const Vec3 v = passDone ? b : a + (b - a) * ease(t->easeType, t->elapsed / t->duration);

    switch (t->kind) {
    case Kind::Move:
        object.transform().setPosition(v);
        break;
    case Kind::Scale:
        object.transform().setLocalScale(v);
        break;
    case Kind::Value:
        deliver(index, &Tween::onUpdate, Arg(v.x));
        t = &tweens_[index];  // the callback may have started tweens (the list may have moved)
        // The callback may have stopped this tween or destroyed its object; the completion method
        // must not be called then.
        if (t->stopped || object.isDestroying()) return;
        break;
    }
    if (!passDone) return;

    if (t->loopType == LoopType::none) {
        t->stopped = true;
    } else {
        // The next pass keeps the time left over, so the period stays exact; at most one pass
        // ends per frame.
        t->elapsed = t->duration > 0 ? std::fmod(std::max(0.0f, t->elapsed - t->duration), t->duration) : 0;
        // Flips once however many passes a long frame covered: with a duration of 1 and elapsed at
        // 3.25, the next pass starts at 0.25 in the other direction.
        if (t->loopType == LoopType::pingPong) t->reverse = !t->reverse;
    }
    const Arg arg = t->onComplete.arg;  // a copy: the callback may move the list
    deliver(index, &Tween::onComplete, arg);
}

void TweenSystem::deliver(size_t index, Callback Tween::*which, const Arg& arg) {
    const Tween& t = tweens_[index];
    const Callback& cb = t.*which;
    if (cb.method.empty()) return;
    // Copies: the callback may start tweens and so move the list.
    const std::string method = cb.method;
    const ObjectRef target = cb.target;
    // Finds the tween again by index, as t and cb may dangle once sendMessage has run. The
    // reported flag keeps a failing callback to one log line, not one per frame.
    const auto problem = [&](const std::string& what) {
        Callback& c = tweens_[index].*which;
        if (c.reported) return;
        c.reported = true;
        const Object* o = tweens_[index].object.get();
        log::error(std::string("tween ") + kindName(tweens_[index].kind) + " on " + (o ? o->path() : "?") + ": " +
                   what);
    };
    const char* role = which == &Tween::onUpdate ? "onupdate" : "oncomplete";

    Object* receiver = target.get();
    if (!receiver || receiver->isDestroying()) {
        problem(std::string(role) + " target of \"" + method + "\" is missing or destroyed");
        return;
    }
    if (sendMessage(target, method, arg) == 0) {
        const Object* r = target.get();
        problem(std::string("no component of ") + (r ? r->path() : "the " + std::string(role) + " target") +
                " has the " + role + " method \"" + method + "\"");
    }
}

}  // namespace engine::tween
