/*
 * Turns a call with named arguments into a running tween, or into one logged error. The three
 * start functions share begin(), which checks the object, takes the start value from its
 * transform, lets read() fill in the rest and hands the finished tween to the world's TweenSystem.
 * read() reports a bad argument by throwing BadArg, which begin() catches, so a half-read tween
 * does not reach the system. Stop, StopMove and Count look the system up and treat a missing
 * object or system as nothing running.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace engine::tween {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127, which may be
    // negative as plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char* typeName(const Value& v) {
    // Indexed by the variant's active alternative, so the order here must follow the type list of
    // Value in tween.h.
    static const char* const names[] = {"a float",  "an int",    "a bool",       "a string",
                                        "a vector", "an object", "an ease type", "a loop type"};
    return names[v.index()];
}

// A bad argument: the message names the key; parsing stops at the first one.
struct BadArg {
    std::string message;
};

// Only float and int count as numbers; a bool or a string yields nothing, which the caller turns
// into an error.
std::optional<float> number(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return std::nullopt;
}

// An enumeration member given as itself, as its number, or by name (any letter case).
template <class E>
std::optional<E> member(const Value& v, int count) {
    // Stays -1 when a name matches nothing. Numbers go through the range check at the end instead:
    // 3 given as a loop type, with a count of 3, is turned down there.
    int i = -1;
    if (auto* e = std::get_if<E>(&v)) i = static_cast<int>(*e);
    else if (auto* n = std::get_if<int>(&v)) i = *n;
    else if (auto* s = std::get_if<std::string>(&v)) {
        // The position in the name table is taken as the member's number, so this works only for
        // enumerations numbered from 0 without gaps and with their names listed in that order.
        auto names = enumNames<E>();
        for (size_t k = 0; k < names.size(); ++k)
            if (lower(names[k]) == lower(*s)) i = static_cast<int>(k);
        if (i < 0) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (i < 0 || i >= count) return std::nullopt;
    return static_cast<E>(i);
}

enum class Key {
    Position,
    Scale,
    From,
    To,
    Time,
    EaseType,
    LoopType,
    OnComplete,
    OnCompleteTarget,
    OnCompleteParams,
    OnUpdate,
    OnUpdateTarget
};

struct KeyInfo {
    const char* name;  // lower case
    Key key;
    std::optional<Kind> only;  // used by one kind of tween only
};

// read() lowers the caller's key before searching here, so a name written with a capital would
// never match.
constexpr KeyInfo kKeys[] = {
    {"position", Key::Position, Kind::Move},
    {"scale", Key::Scale, Kind::Scale},
    {"from", Key::From, Kind::Value},
    {"to", Key::To, Kind::Value},
    {"time", Key::Time, std::nullopt},
    {"easetype", Key::EaseType, std::nullopt},
    {"looptype", Key::LoopType, std::nullopt},
    {"oncomplete", Key::OnComplete, std::nullopt},
    {"oncompletetarget", Key::OnCompleteTarget, std::nullopt},
    {"oncompleteparams", Key::OnCompleteParams, std::nullopt},
    {"onupdate", Key::OnUpdate, Kind::Value},
    {"onupdatetarget", Key::OnUpdateTarget, Kind::Value},
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Reads the named arguments into a tween whose start values are already filled in.
void read(Tween& t, const Args& args) {
    // Optionals tell a key that was left out from one given as zero. They are applied after the
    // loop, so keys may come in any order; a repeated key overwrites the earlier one.
    std::optional<Vec3> end;
    std::optional<float> from, to;
    std::optional<ObjectRef> completeTarget, updateTarget;

    for (const auto& arg : args) {
        const std::string& name = arg.first;  // plain names: the lambdas below capture them
        const auto& value = arg.second;
        const std::string key = lower(name);
        auto info = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyInfo& k) { return key == k.name; });
        if (info == std::end(kKeys)) throw BadArg{"unknown key \"" + name + "\""};
        // A known key on the wrong kind of tween is an error too, not silently ignored: "onUpdate"
        // given to MoveTo stops here.
        if (info->only && *info->only != t.kind)
            throw BadArg{"key \"" + name + "\" is not used by " + kindName(t.kind)};
        const auto wrong = [&](const char* expected) {
            return BadArg{"\"" + name + "\" must be " + expected + ", not " + typeName(value)};
        };
        const auto text = [&]() -> const std::string& {
            if (auto* s = std::get_if<std::string>(&value)) return *s;
            throw wrong("a method name (string)");
        };
        const auto object = [&]() -> ObjectRef {
            if (auto* o = std::get_if<ObjectRef>(&value)) return *o;
            throw wrong("a scene object");
        };
        const auto finiteNumber = [&]() -> float {
            auto f = number(value);
            if (!f || !std::isfinite(*f)) throw wrong("a finite number");
            return *f;
        };

        switch (info->key) {
        case Key::Position:
        case Key::Scale: {
            auto* v = std::get_if<Vec3>(&value);
            if (!v || !finite(*v)) throw wrong("a finite vector");
            end = *v;
            break;
        }
        case Key::From:
            from = finiteNumber();
            break;
        case Key::To:
            to = finiteNumber();
            break;
        case Key::Time: {
            float s = finiteNumber();
            if (s < 0) throw wrong("a number of seconds >= 0");
            // Zero is allowed: the first update then already counts as the end of the pass, and
            // TweenSystem::advance() sets the end value without dividing by the duration.
            t.duration = s;
            break;
        }
        case Key::EaseType: {
            auto e = member<EaseType>(value, kEaseTypeCount);
            if (!e) throw wrong("an ease type");
            t.easeType = *e;
            break;
        }
        case Key::LoopType: {
            // The 3 is the number of LoopType members; adding one means raising it and extending
            // the name list in tween.h.
            auto l = member<LoopType>(value, 3);
            if (!l) throw wrong("a loop type (none, loop, pingPong)");
            t.loopType = *l;
            break;
        }
        case Key::OnComplete:
            t.onComplete.method = text();
            break;
        case Key::OnCompleteTarget:
            completeTarget = object();
            break;
        case Key::OnCompleteParams: {
            auto* i = std::get_if<int>(&value);
            if (!i) throw wrong("an int");
            t.onComplete.arg = *i;
            break;
        }
        case Key::OnUpdate:
            t.onUpdate.method = text();
            break;
        case Key::OnUpdateTarget:
            updateTarget = object();
            break;
        }
    }

    switch (t.kind) {
    case Kind::Move:
        if (!end) throw BadArg{"missing \"position\""};
        t.to = *end;
        break;
    case Kind::Scale:
        if (!end) throw BadArg{"missing \"scale\""};
        t.to = *end;
        break;
    case Kind::Value:
        if (!from) throw BadArg{"missing \"from\""};
        if (!to) throw BadArg{"missing \"to\""};
        t.from = {*from, 0, 0};
        t.to = {*to, 0, 0};
        break;
    }
    // Callbacks go to the tweened object unless a target is named.
    t.onComplete.target = completeTarget.value_or(t.object);
    t.onUpdate.target = updateTarget.value_or(t.object);
}

bool begin(Kind kind, const ObjectRef& ref, const Args& args) {
    Object* o = ref.get();
    if (!o || o->isDestroying()) {
        log::error(std::string("tween ") + kindName(kind) + ": the object is missing or destroyed");
        return false;
    }
    Tween t;
    t.object = ref;
    t.kind = kind;
    // The start is read when the call is made, not on the tween's first update. A value tween gets
    // its start from the "from" key in read() instead.
    if (kind == Kind::Move) t.from = o->transform().position();
    if (kind == Kind::Scale) t.from = o->transform().localScale();
    try {
        read(t, args);
    } catch (const BadArg& e) {
        // Whatever read() had filled in is dropped with the local tween, so one of the same kind
        // already running on the object carries on.
        log::error(std::string("tween ") + kindName(kind) + " on " + o->path() + ": " + e.message);
        return false;
    }
    o->world().system<TweenSystem>().start(std::move(t));
    return true;
}

}  // namespace

bool MoveTo(const ObjectRef& object, const Args& args) { return begin(Kind::Move, object, args); }
bool ScaleTo(const ObjectRef& object, const Args& args) { return begin(Kind::Scale, object, args); }
bool ValueTo(const ObjectRef& object, const Args& args) { return begin(Kind::Value, object, args); }

void Stop(const ObjectRef& object) {
    Object* o = object.get();
    if (!o) return;
    if (auto* s = o->world().findSystem<TweenSystem>()) s->stop(*o);
}

std::optional<Vec3> StopMove(const ObjectRef& object) {
    Object* o = object.get();
    if (!o) return std::nullopt;
    auto* s = o->world().findSystem<TweenSystem>();
    return s ? s->stopMove(*o) : std::nullopt;
}

int Count(const ObjectRef& object) {
    Object* o = object.get();
    if (!o) return 0;
    auto* s = o->world().findSystem<TweenSystem>();
    return s ? s->count(*o) : 0;
}

}  // namespace engine::tween
