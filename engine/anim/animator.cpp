/*
 * Reads keyframed states from scene JSON and plays them on an object and its descendants. Entering
 * a state resolves each track's path once into targets_, which runs parallel to the state's
 * tracks, and writes the first pose. After that each update either takes one triggered transition
 * or advances the time, writes the pose and fires the events the step passed. Poses and events can
 * call code that plays another state, so both compare entries_ before and after such calls and
 * drop the old state's work when it has changed.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/scene_event.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// ---- scene-file data ---------------------------------------------------------------------------

void AnimState::reflect(Reflector<AnimState>& r) {
    r.field("name", &AnimState::name)
        .field("length", &AnimState::length)
        .field("loop", &AnimState::loop)
        .field("tracks", &AnimState::tracks)
        .field("events", &AnimState::events);
}

void AnimTransition::reflect(Reflector<AnimTransition>& r) {
    r.field("from", &AnimTransition::from).field("to", &AnimTransition::to).field("trigger", &AnimTransition::trigger);
}

namespace {

struct PropertyName {
    const char* name;
    AnimProperty property;
};
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::Position},
    {"localPosition", AnimProperty::LocalPosition},
    {"anchoredPosition", AnimProperty::AnchoredPosition},
    {"scale", AnimProperty::Scale},
    {"rotation", AnimProperty::Rotation},
    {"opacity", AnimProperty::Opacity},
    {"imageAlpha", AnimProperty::ImageAlpha},
    {"sprite", AnimProperty::Sprite},
    {"active", AnimProperty::Active},
};

// These properties have no in-between values, so sampling returns the earlier key whole.
bool stepped(AnimProperty p) { return p == AnimProperty::Sprite || p == AnimProperty::Active; }

// An array of `minCount`..3 numbers; returns how many there were, 0 when `j` is no such array.
int readNumbers(const json& j, Vec3& v, int minCount, LoadContext& ctx, const std::string& p) {
    // Callers ask for at least 2 numbers, so 0 can only mean a wrong form, and they can use the
    // count directly as a condition.
    if (!j.is_array() || int(j.size()) < minCount || j.size() > 3) return 0;
    const FloatMember members[] = {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}};
    readFloats(j, members, ctx, p, minCount);
    return int(j.size());
}

// Reads one key value for the property; returns the axes it sets.
int readKeyValue(const json& j, AnimProperty property, AnimKey& key, LoadContext& ctx, const std::string& p) {
    // The result is a bit mask with bit 0 for x, 1 for y and 2 for z: [3, 4] as a position gives
    // 0b011, which leaves z alone during playback. The cases rely on ctx.fail not returning, since
    // control would otherwise run on into the next case.
    auto number = [&] { return readAs<float>(j, ctx, p); };
    switch (property) {
    case AnimProperty::Position:
    case AnimProperty::LocalPosition:
        if (int n = readNumbers(j, key.value, 2, ctx, p)) return n == 2 ? 0b011 : 0b111;
        ctx.fail(p, "a position [x, y] or [x, y, z]");
    case AnimProperty::AnchoredPosition:
        if (readNumbers(j, key.value, 2, ctx, p) == 2) return 0b011;
        ctx.fail(p, "an anchored position [x, y]");
    case AnimProperty::Scale:
        if (j.is_number()) {
            const float s = number();
            key.value = {s, s, s};
            return 0b111;
        }
        if (int n = readNumbers(j, key.value, 2, ctx, p)) return n == 2 ? 0b011 : 0b111;
        ctx.fail(p, "a scale: a number, [x, y] or [x, y, z]");
    case AnimProperty::Rotation:
        if (j.is_number()) {
            // A single number sets only the z bit, so the object's own x and y angles survive the
            // animation.
            key.value = {0, 0, number()};
            return 0b100;
        }
        if (readNumbers(j, key.value, 3, ctx, p) == 3) return 0b111;
        ctx.fail(p, "a rotation: z degrees or [x, y, z]");
    case AnimProperty::Opacity:
    case AnimProperty::ImageAlpha:
        key.value.x = number();
        return 0b001;
    case AnimProperty::Sprite:
        Codec<SpritePtr>::read(j, key.sprite, ctx, p);
        // A sprite sets no axes; the pose code takes it from key.sprite instead of key.value.
        return 0;
    case AnimProperty::Active: {
        bool on = false;
        Codec<bool>::read(j, on, ctx, p);
        key.value.x = on ? 1.0f : 0.0f;
        return 0b001;
    }
    }
    return 0;
}

}  // namespace

// The property must be known before the keys are read, because it decides which value forms a key
// may have. Unknown members are errors, so a misspelt name does not pass unnoticed.
void Codec<AnimTrack>::read(const json& j, AnimTrack& v, LoadContext& ctx, const std::string& p) {
    if (!j.is_object()) ctx.fail(p, "a track {\"path\", \"property\", \"keys\"}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            ctx.fail(memberPath(p, it.key()), "one of path, property, keys");
    v.path.clear();
    if (j.contains("path")) Codec<std::string>::read(j["path"], v.path, ctx, p + ".path");

    // The list of valid names for the error text is built in the same pass that looks for the
    // match; the address test spots the last entry, which closes the bracket.
    std::string expected = "a property (";
    bool found = false;
    for (const auto& n : kProperties) {
        expected += std::string(n.name) + (&n == std::end(kProperties) - 1 ? ")" : ", ");
        if (j.contains("property") && j["property"] == n.name) {
            v.property = n.property;
            found = true;
        }
    }
    if (!found) ctx.fail(p + ".property", expected);

    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        ctx.fail(p + ".keys", "an array of keys [[time, value], ...]");
    const json& keys = j["keys"];
    v.keys.assign(keys.size(), {});
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string kp = p + ".keys[" + std::to_string(i) + "]";
        const json& k = keys[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) ctx.fail(kp, "a key [time, value]");
        AnimKey& key = v.keys[i];
        Codec<float>::read(k[0], key.time, ctx, kp + "[0]");
        // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, sampling at 1 uses
        // the second of the pair.
        if (i > 0 && key.time < v.keys[i - 1].time) ctx.fail(kp, "keys in time order");
        // A two-number scale leaves z unread, so it starts from 1 rather than the default 0.
        if (v.property == AnimProperty::Scale) key.value = {1, 1, 1};
        int axes = readKeyValue(k[1], v.property, key, ctx, kp + "[1]");
        // The track stores one mask for all its keys, so [1, 2] followed by [1, 2, 3] is refused.
        if (i > 0 && axes != v.axes) ctx.fail(kp + "[1]", "a value of the same form as the track's first key");
        v.axes = axes;
    }
}

void Codec<AnimEvent>::read(const json& j, AnimEvent& v, LoadContext& ctx, const std::string& p) {
    if (!j.is_object()) ctx.fail(p, "an event {\"time\", \"method\", \"arg\"?}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "time" && it.key() != "method" && it.key() != "arg")
            ctx.fail(memberPath(p, it.key()), "one of time, method, arg");
    if (!j.contains("time")) ctx.fail(p + ".time", "a number");
    Codec<float>::read(j["time"], v.time, ctx, p + ".time");
    if (!j.contains("method")) ctx.fail(p + ".method", "a method name");
    Codec<std::string>::read(j["method"], v.method, ctx, p + ".method");
    // Clears an argument left from earlier use of v, since "arg" may be absent.
    v.arg = {};
    if (!j.contains("arg")) return;
    const json& a = j["arg"];
    // The JSON type picks the argument type: 1 arrives as an int, 1.5 as a float. The integer test
    // has to come before is_number, which accepts integers too.
    if (a.is_boolean()) v.arg = a.get<bool>();
    else if (a.is_number_integer()) v.arg = readAs<int>(a, ctx, p + ".arg");
    else if (a.is_number()) v.arg = readAs<float>(a, ctx, p + ".arg");
    else if (a.is_string()) v.arg = a.get<std::string>();
    else ctx.fail(p + ".arg", "a number, true/false or a string");
}

AnimKey AnimTrack::sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    // Finds the first key later than t. The two checks above guarantee a key on either side, and
    // next->time is strictly greater than a.time, so the division below cannot be by zero.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
    const AnimKey& a = *(next - 1);
    if (stepped(property)) return a;
    AnimKey k = a;
    // With keys 0 at time 0 and 80 at time 0.5, t = 0.25 gives a factor of 0.5 and the value 40.
    k.value = Vec3::lerp(a.value, next->value, (t - a.time) / (next->time - a.time));
    return k;
}

// ---- the animator ------------------------------------------------------------------------------

COOKLING_DEFINE_COMPONENT(Animator)

void Animator::reflect(Reflector<Animator>& r) {
    r.field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState)
        .method("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::Play))
        .method("SetTrigger", &Animator::SetTrigger)
        .method("ResetTrigger", &Animator::ResetTrigger);
}

// Events fire in vector order, so they are put in time order here; the stable sort keeps the
// file's order for events at the same time.
void Animator::awake() {
    for (AnimState& s : states)
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    // A Play from another component's creation step comes first.
    if (current_ < 0 && !defaultState.empty()) Play(defaultState);
}

// When two states share a name, the first one wins.
int Animator::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        log::error(describe() + ": no animation layer " + std::to_string(layer));
        return;
    }
    int i = findState(state);
    if (i < 0) {
        log::error(describe() + ": no animation state \"" + std::string(state) + "\"");
        return;
    }
    // A normalizedTime of 0.5 in a state of length 2 starts at 1 second. A negative length counts
    // as 0.
    enter(i, double(normalizedTime) * std::max(0.0f, states[i].length));
}

// The set holds a name once, so setting a trigger twice before it is used still allows only one
// transition.
void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

const std::string& Animator::currentState() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return current_ < 0 ? none : states[current_].name;
}

float Animator::normalizedTime() const {
    const AnimState* s = current();
    return s && s->length > 0 ? float(time_ / s->length) : 0.0f;
}

// Expects a valid index into states. All the bookkeeping is finished before applyPose, because
// activation hooks there may call Play and come back in here. Nothing may be written after that
// call, or it would overwrite the state the nested entry set up.
void Animator::enter(int state, double time) {
    current_ = state;
    time_ = time;
    fresh_ = true;
    holding_ = false;
    ++entries_;
    const AnimState& s = states[state];
    targets_.clear();
    for (const AnimTrack& track : s.tracks) {
        ObjectRef target = track.path.empty() ? objectRef() : transform().find(track.path);
        const char* missing = nullptr;
        if (!target) missing = "no such object";
        else if (track.property == AnimProperty::AnchoredPosition && !target->getComponent<RectTransform>())
            missing = "no layout rectangle";
        else if (track.property == AnimProperty::ImageAlpha && !target->getComponent<Graphic>()) missing = "no image";
        else if (track.property == AnimProperty::Sprite && !target->getComponent<Image>()) missing = "no image";
        else if (track.property == AnimProperty::Opacity && !target->getComponent<CanvasGroup>())
            target->addComponent<CanvasGroup>();
        if (missing) {
            log::warning(describe() + ": state \"" + s.name + "\" animates \"" + track.path + "\": " + missing);
            target = {};
        }
        // Failed lookups are stored as empty references too, which keeps targets_[i] matched to
        // tracks[i]; the pose code skips them.
        targets_.push_back(target);
    }
    applyPose(time_);
}

// The first match in list order wins, and at most one transition is taken per call. The trigger is
// consumed before the target is looked up, so an unknown target logs its error once instead of
// every frame, and still counts as taken.
bool Animator::takeTransition() {
    for (const AnimTransition& t : transitions) {
        // "any" also matches when no state has been entered yet.
        if (t.from != "any" && (current_ < 0 || states[current_].name != t.from)) continue;
        auto trigger = triggers_.find(t.trigger);
        if (trigger == triggers_.end()) continue;
        triggers_.erase(trigger);
        int to = findState(t.to);
        if (to < 0) log::error(describe() + ": transition to unknown state \"" + t.to + "\"");
        else enter(to, 0);
        return true;
    }
    return false;
}

void Animator::update() {
    // A frame that takes a transition does not advance time: the new state shows its start pose,
    // and its events wait for the next update.
    if (takeTransition() || current_ < 0) return;
    double from = time_;
    time_ += world().time().deltaTime;
    // The first step after an entry includes its own start time, so an event at time 0 fires;
    // later steps leave the start out.
    bool inclusive = std::exchange(fresh_, false);
    long entry = entries_;
    if (!holding_) applyPose(time_);
    // If the pose switched the state, from and time_ no longer belong together, and the new
    // state's events are left to its own first step.
    if (entries_ == entry) fireEvents(from, time_, inclusive);
}

// Maps time since entry to time in the clip: at t = 5 with length 2, a loop gives 1 and a single
// run gives 2.
double Animator::clipTime(double t) const {
    const AnimState& s = states[current_];
    if (s.length <= 0) return 0;
    return s.loop ? std::fmod(t, double(s.length)) : std::min(t, double(s.length));
}

void Animator::applyPose(double t) {
    const AnimState& s = states[current_];
    float ct = float(clipTime(t));
    long entry = entries_;
    for (size_t i = 0; i < s.tracks.size() && i < targets_.size(); ++i) {
        Object* o = targets_[i].get();
        if (!o) continue;
        const AnimTrack& track = s.tracks[i];
        AnimKey k = track.sample(ct);
        // Starts from the object's present value and replaces only the axes the track sets, so
        // other code can go on driving the rest.
        auto merge = [&](Vec3 v) {
            if (track.axes & 1) v.x = k.value.x;
            if (track.axes & 2) v.y = k.value.y;
            if (track.axes & 4) v.z = k.value.z;
            return v;
        };
        Transform& tr = o->transform();
        switch (track.property) {
        case AnimProperty::Position:
            tr.setPosition(merge(tr.position()));
            break;
        case AnimProperty::LocalPosition:
            tr.setLocalPosition(merge(tr.localPosition()));
            break;
        case AnimProperty::Scale:
            tr.setLocalScale(merge(tr.localScale()));
            break;
        case AnimProperty::Rotation:
            tr.setLocalEulerAngles(merge(tr.localEulerAngles()));
            break;
        case AnimProperty::AnchoredPosition:
            if (auto* rt = o->getComponent<RectTransform>()) rt->setAnchoredPosition({k.value.x, k.value.y});
            break;
        case AnimProperty::Opacity:
            if (auto* g = o->getComponent<CanvasGroup>()) g->alpha = k.value.x;
            break;
        case AnimProperty::ImageAlpha:
            if (auto* g = o->getComponent<Graphic>()) g->color.a = k.value.x;
            break;
        case AnimProperty::Sprite:
            if (auto* im = o->getComponent<Image>()) im->sprite = k.sprite;
            break;
        case AnimProperty::Active:
            o->setActive(k.value.x != 0);
            // By now targets_ belongs to the new state, so carrying on would write this state's
            // tracks to the wrong objects.
            if (entries_ != entry) return;  // activation hooks played another state
            break;
        }
    }
    // A finished state keeps its last pose without writing it again, so other code may move on from it.
    if (!s.loop && t >= s.length) holding_ = true;
}

// Steps are open at the start and closed at the end, so an event at 0.5 fires in the step 0.4 to
// 0.5 and not again in 0.5 to 0.6. The inclusive flag closes the start for the first step after an
// entry.
void Animator::fireEvents(double from, double to, bool inclusive) {
    const AnimState& s = states[current_];
    if (s.events.empty()) return;
    long entry = entries_;
    // Fires the events in [a, b] (or (a, b]); false once an event has switched the state.
    auto fire = [&](double a, double b, bool incl) {
        for (const AnimEvent& e : s.events) {
            if (!(incl ? e.time >= a : e.time > a) || e.time > b) continue;
            if (sendMessage(objectRef(), e.method, e.arg) == 0)
                log::error(describe() + ": animation event \"" + e.method + "\" has no receiver");
            // The receiver may have played another state, and the old state's remaining events
            // must then stay silent.
            if (entries_ != entry) return false;
        }
        return true;
    };
    double length = s.length;
    if (!s.loop || length <= 0) {
        // Both ends are clamped to the length. With length 0.5, a step from 0.4 to 0.7 covers 0.4
        // to 0.5, and the next one collapses to an empty range, so events do not repeat after the
        // end. A zero-length state can still fire its events at 0 through inclusive.
        double end = std::max(0.0, length);
        double a = std::min(from, end), b = std::min(to, end);
        if (b > a || inclusive) fire(a, b, inclusive);
        return;
    }
    // A loop: pass by pass, each from its start.
    long first = long(std::floor(from / length)), last = long(std::floor(to / length));
    // Only the last 1001 passes are kept, and the earliest of them then starts inclusively at its
    // own time 0.
    if (last - first > 1000) {  // never spin through a huge step over a tiny loop
        first = last - 1000;
        from = first * length;
        inclusive = true;
    }
    // With length 1, a step from 0.9 to 2.1 fires over 0.9 to 1, then 0 to 1, then 0 to 0.1.
    // Passes after the first include their start, so events at time 0 fire on every wrap.
    for (long c = first; c <= last; ++c) {
        double a = c == first ? from - c * length : 0;
        double b = c == last ? to - c * length : length;
        if (!fire(a, b, c == first ? inclusive : true)) return;
    }
}

}  // namespace engine
