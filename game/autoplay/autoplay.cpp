#include "game/autoplay/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/adsdk/ad_view.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/toolkit/hint_record.h"
#include "game/autoplay/way_on.h"

namespace autoplay {

namespace {

// The splash and the front end; every other scene is a cooking step.
bool isStepScene(const std::string& name) {
    return name != "Splash" && name != "Home" && name != "Menu" && name != "BookMenu";
}

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", t);
    return buf;
}

}  // namespace

bool Autoplay::Situation::operator==(const Situation& o) const {
    if (hints != o.hints || hintRunning != o.hintRunning || ways.size() != o.ways.size()) return false;
    for (size_t i = 0; i < ways.size(); ++i)
        if (!ways[i].sameSlot(o.ways[i])) return false;
    return true;
}

Autoplay::Autoplay(engine::World& world, Options options) : world_(world), options_(std::move(options)) {}

Autoplay::State Autoplay::beforeFrame() {
    if (state_ != State::Running) return state_;
    double now = world_.time().unscaledTime;

    std::string scene = world_.scenes().activeSceneName();
    if (!started_) {
        started_ = true;
        scene_ = scene;
        changedAt_ = now;
    } else if (scene != scene_) {
        enterScene(scene, now);
        if (state_ != State::Running) return state_;
    }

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
    if (now - changedAt_ >= options_.deadEndAfter) {
        finish(State::DeadEnd, "autoplay: dead end in " + scene_ + " at " + seconds(now) + ": nothing changed for " +
                                   seconds(options_.deadEndAfter));
        return state_;
    }
    if (now - changedAt_ < options_.actionDelay || now - actedAt_ < options_.actionDelay) return state_;

    // An ad on the screen comes first: closed as soon as its close button shows, never pressed
    // itself (that would ask for a grown-up at the parental gate).
    bool adShown = false;
    for (auto* view : world_.findAll<engine::adsdk::AdView>()) {
        if (!view->slot() || view->slot()->kind == engine::adsdk::AdKind::Banner) continue;
        adShown = true;
        if (engine::Object* close = view->closeControl().get(); close && pressable(*close)) {
            startClick(*close);
            return state_;
        }
    }
    if (adShown) return state_;

    if (!startDrag() && !situation_.ways.empty()) startClick(*situation_.ways.front());
    return state_;
}

void Autoplay::enterScene(const std::string& name, double now) {
    std::string left = scene_;
    scene_ = name;
    changedAt_ = now;
    pointer_.clear();
    bool dishDone = (name == "Menu" || name == "Home") && isStepScene(left);
    if (!options_.until.empty()) {
        if (name == options_.until)
            finish(State::Finished, "autoplay: reached " + name + " at " + seconds(now));
        else if (dishDone)
            finish(State::Missed, "autoplay: the dish is done, back in " + name + " at " + seconds(now) +
                                      ", without entering " + options_.until);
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
    std::vector<WayOn*> ways;
    for (WayOn* w : world_.findAll<WayOn>())
        if (w->enabled() && (w->dish < 0 || w->dish == options_.dish) && pressable(w->object())) ways.push_back(w);
    std::stable_sort(ways.begin(), ways.end(), [](WayOn* a, WayOn* b) { return a->order < b->order; });
    for (WayOn* w : ways) s.ways.push_back(w->objectRef());
    return s;
}

bool Autoplay::pressable(engine::Object& control) const {
    if (!control.activeInHierarchy() || !engine::CanvasGroup::allowsInteraction(control)) return false;
    for (auto* s : control.getComponents<engine::Selectable>())
        if (!s->IsInteractable()) return false;
    return hits(control, world_.system<engine::InputSystem>().screenPointOf(control));
}

// Whether a finger at `screen` lands on `o` (or on something inside it).
bool Autoplay::hits(engine::Object& o, engine::Vec2 screen) const {
    engine::ObjectRef hit = world_.system<engine::InputSystem>().hitTest(screen);
    for (engine::Object* p = hit.get(); p; p = p->transform().parentPtr())
        if (p == &o) return true;
    return false;
}

bool Autoplay::startDrag() {
    auto* hint = world_.findSystem<HintRecord>();
    // A request is acted on once it is pending and, when the step shows a hand, while the hand runs
    // (as a child waits for the hand after a miss).
    if (!hint || !hint->pending() || (hint->hand && !hint->running())) return false;
    engine::Object* item = hint->item.get();
    auto& input = world_.system<engine::InputSystem>();
    engine::Vec2 from = input.screenPointOf(*item);
    if (!hits(*item, from)) return false;
    engine::Vec2 to = engine::screenContext(world_).toScreen(hint->target->transform().position());

    engine::log::info("autoplay: drag " + item->path() + " to " + hint->target->path());
    engine::World* w = &world_;
    pointer_.push_back([w, from] { w->system<engine::InputSystem>().pointerDown(from); });
    int n = std::max(1, options_.dragMoves);
    for (int i = 1; i <= n; ++i) {
        engine::Vec2 p = from + (to - from) * (float(i) / float(n));
        pointer_.push_back([w, p] { w->system<engine::InputSystem>().pointerMove(p); });
    }
    pointer_.push_back([w, to] { w->system<engine::InputSystem>().pointerUp(to); });
    return true;
}

void Autoplay::startClick(engine::Object& control) {
    engine::Vec2 at = world_.system<engine::InputSystem>().screenPointOf(control);
    engine::log::info("autoplay: press " + control.path());
    engine::World* w = &world_;
    pointer_.push_back([w, at] { w->system<engine::InputSystem>().pointerDown(at); });
    pointer_.push_back([w, at] { w->system<engine::InputSystem>().pointerUp(at); });
}

void Autoplay::finish(State s, std::string message) {
    state_ = s;
    message_ = std::move(message);
    pointer_.clear();
    if (s == State::Finished) engine::log::info(message_);
}

}  // namespace autoplay
