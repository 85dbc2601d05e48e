/*
 * Plays the game one frame at a time through a small state machine. Each frame either runs one
 * queued pointer step or compares a fresh snapshot of the scene with the last one, and queues a
 * drag or a press once it has stayed the same long enough. Two clocks steer this: when the
 * snapshot last changed and when the last gesture ended. Reaching a goal, a dead end or a missing
 * dish ends the run for good, and further calls just return that state.
 */
#include "game/autoplay/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/screen.h"
#include "game/menus/dish_list.h"
#include "game/toolkit/hint_record.h"
#include "game/toolkit/way_on.h"

namespace autoplay {

namespace {

// The splash and the menus before a dish; every other scene (the cooking steps, the decoration
// and the dress-up rooms) is past them.
bool isFrontEnd(const std::string& name) {
    return name == "Splash" || name == "Home" || name == "Menu" || name == "BookMenu";
}

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", t);
    return buf;
}

}  // namespace

// Ways are compared pairwise in pressing order, so a mere reordering counts as a change; the size
// test first keeps the index in range.
bool Autoplay::Situation::operator==(const Situation& o) const {
    if (hints != o.hints || hintRunning != o.hintRunning || ad != o.ad || ways.size() != o.ways.size()) return false;
    for (size_t i = 0; i < ways.size(); ++i)
        if (!ways[i].sameSlot(o.ways[i])) return false;
    return true;
}

Autoplay::Autoplay(engine::World& world, Options options) : world_(world), options_(std::move(options)) {}

Autoplay::State Autoplay::beforeFrame() {
    if (state_ != State::Running) return state_;
    double now = world_.time().unscaledTime;

    std::string scene = world_.scenes().activeSceneName();
    // The first call only records where the run begins, so the starting scene never counts as
    // entered. The dish is checked here once: with 12 dishes, 0 to 11 pass, while 12 or -1 ends
    // the run.
    if (!started_) {
        // Data without dishes has no menu to choose on.
        if (int dishes = dishList(world_).count(); dishes > 0 && (options_.dish < 0 || options_.dish >= dishes)) {
            finish(State::NoDish, "autoplay: there is no dish " + std::to_string(options_.dish) +
                                      " on the menu (dishes.json lists " + std::to_string(dishes) + ", from 0)");
            return state_;
        }
        started_ = true;
        startScene_ = scene_ = scene;
        changedAt_ = now;
    } else if (scene != scene_) {
        enterScene(scene, now);
        if (state_ != State::Running) return state_;
    }

    // A queued gesture has priority over looking at the scene, so it is not interrupted by a new
    // decision. Its last step starts the wait before the next action.
    if (!pointer_.empty()) {
        auto step = std::move(pointer_.front());
        pointer_.pop_front();
        step();
        if (pointer_.empty()) actedAt_ = now;
        return state_;
    }

    Situation seen = observe();
    if (!(seen == situation_)) {
        situation_ = std::move(seen);
        changedAt_ = now;
    }
    // A press that changes nothing does not reset this clock. With the defaults such a control is
    // pressed again after each 0.5 s wait, until 30 s without change end the run.
    if (now - changedAt_ >= options_.deadEndAfter) {
        finish(State::DeadEnd, "autoplay: dead end in " + scene_ + " at " + seconds(now) + ": nothing changed for " +
                                   seconds(options_.deadEndAfter));
        return state_;
    }
    if (now - changedAt_ < options_.actionDelay || now - actedAt_ < options_.actionDelay) return state_;

    // An ad on the screen comes first: closed as soon as its close button shows, never pressed
    // itself (that would ask for a grown-up at the parental gate).
    if (situation_.ad) {
        if (!situation_.ways.empty()) startClick(*situation_.ways.front());
        return state_;
    }

    if (!startDrag() && !situation_.ways.empty()) startClick(*situation_.ways.front());
    return state_;
}

// A new scene restarts the calm period and drops queued steps, whose screen points were taken in
// the old scene.
void Autoplay::enterScene(const std::string& name, double now) {
    std::string left = scene_;
    scene_ = name;
    changedAt_ = now;
    pointer_.clear();
    // Moving from "Home" to "Menu" is no finished dish, since the scene left must lie past the
    // front end.
    bool dishDone = (name == "Menu" || name == "Home") && !isFrontEnd(left);
    // The wanted scene is tested first, so with `until` set to "Menu", coming back there from a
    // step scene is a success and not a miss.
    if (!options_.until.empty()) {
        if (name == options_.until) finish(State::Finished, "autoplay: reached " + name + " at " + seconds(now));
        else if (dishDone)
            finish(State::Missed,
                   "autoplay: the dish is done, back in " + name + " at " + seconds(now) + ", without " + entering());
    } else if (dishDone) {
        finish(State::Finished, "autoplay: dish done, back in " + name + " at " + seconds(now));
    }
}

Autoplay::Situation Autoplay::observe() const {
    Situation s;
    if (auto* hint = world_.findSystem<HintRecord>()) {
        s.hints = hint->count;
        s.hintRunning = hint->running();
    }
    WaysOn ways = waysOn(world_, options_.dish);
    s.ad = ways.ad;
    s.ways = std::move(ways.controls);
    return s;
}

// Returns false, with nothing queued, when there is no drag to make now; the caller then falls
// back to a press.
bool Autoplay::startDrag() {
    auto* hint = world_.findSystem<HintRecord>();
    // A request is acted on once it is pending and, when the step shows a hand, while the hand runs
    // (as a child waits for the hand after a miss).
    if (!hint || !hint->pending() || (hint->hand && !hint->running())) return false;
    engine::Object* item = hint->item.get();
    auto& input = world_.system<engine::InputSystem>();
    engine::Vec2 from = input.screenPointOf(*item);
    if (!underFinger(world_, *item)) return false;
    engine::Vec2 to = engine::screenContext(world_).toScreen(hint->target->transform().position());

    engine::log::info("autoplay: drag " + item->path() + " to " + hint->target->path());
    engine::World* w = &world_;
    pointer_.push_back([w, from] { w->system<engine::InputSystem>().pointerDown(from); });
    // With 10 moves the pointer covers a tenth of the way per frame and ends on the target, so the
    // whole drag takes 12 frames with press and release. At least one move keeps the division
    // valid.
    int n = std::max(1, options_.dragMoves);
    for (int i = 1; i <= n; ++i) {
        engine::Vec2 p = from + (to - from) * (float(i) / float(n));
        pointer_.push_back([w, p] { w->system<engine::InputSystem>().pointerMove(p); });
    }
    pointer_.push_back([w, to] { w->system<engine::InputSystem>().pointerUp(to); });
    return true;
}

// Press and release are queued as two steps and so fall in separate frames. The point is captured
// by value, because the steps run after this call has returned.
void Autoplay::startClick(engine::Object& control) {
    engine::Vec2 at = world_.system<engine::InputSystem>().screenPointOf(control);
    engine::log::info("autoplay: press " + control.path());
    engine::World* w = &world_;
    pointer_.push_back([w, at] { w->system<engine::InputSystem>().pointerDown(at); });
    pointer_.push_back([w, at] { w->system<engine::InputSystem>().pointerUp(at); });
}

// Without `until` a stopped run stays Running, for which exitCode gives 0.
Autoplay::State Autoplay::stop() {
    if (state_ == State::Running && !options_.until.empty()) {
        std::string scene = started_ ? scene_ : world_.scenes().activeSceneName();
        finish(State::Missed, "autoplay: the run ended in " + scene + " at " + seconds(world_.time().unscaledTime) +
                                  ", before " + entering());
    }
    return state_;
}

std::string Autoplay::entering() const {
    return (started_ && options_.until == startScene_ ? "re-entering " : "entering ") + options_.until;
}

// Only success is logged here; for the other ends the caller has to fetch the text through
// message().
void Autoplay::finish(State s, std::string message) {
    state_ = s;
    message_ = std::move(message);
    pointer_.clear();
    if (s == State::Finished) engine::log::info(message_);
}

}  // namespace autoplay
