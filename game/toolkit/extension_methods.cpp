/*
 * Carries out one-call operations on scene objects for the cooking steps and the drag code. Each
 * reaches its target through small helpers that insist on the object or component being there,
 * then sets it directly or starts a tween or fade that runs on after the call returns. Callbacks
 * are passed as a target object and a method name, so a tween's caller hears of its end only
 * through that method. Several array forms loop over the single form, and both random array
 * functions share one drawing routine.
 */
#include "game/toolkit/extension_methods.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/toolkit/hint_record.h"

namespace ExtensionMethods {

using engine::tween::EaseType;
using engine::tween::LoopType;

namespace {
// Used only in the error text; the camera itself comes from the world's mainCamera.
constexpr const char* kCameraName = "Main Camera";
constexpr float kPointerDepth = 100.0f;
// Seconds. The same length as the glide after a drag in custom_drag.cpp, but a separate constant,
// so changing one leaves the other as it is.
constexpr float kResetMoveTime = 0.3f;
constexpr Vec2 kHiddenAnchoredPosition{-370, -180};

engine::Transform& tf(const ObjectRef& o) { return o->transform(); }

// The object itself, checked: a missing one stops the operation with MissingObjectError (the
// tween engine would only log it).
const ObjectRef& live(const ObjectRef& o) {
    (void)*o;
    return o;
}

// For components that must already be on the object. EnableDrag does not use it, because it adds
// the group it lacks.
template <class C>
C& need(const ObjectRef& o) {
    return o->requireComponent<C>();
}
}  // namespace

// ---- hand hint

void arrowhandAnim(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time) {
    obj->setActive(true);
    tf(obj).setPosition(tf(startPosObj).position());
    engine::tween::MoveTo(live(obj), {{"position", tf(endPosObj).position()},
                                      {"easeType", EaseType::linear},
                                      {"loopType", LoopType::loop},
                                      {"time", time}});
    // Recorded last, so a missing object that stops the lines above leaves no record of a hint
    // that never started.
    HintRecord::started(obj, startPosObj, endPosObj, time);  // read by the autoplay
}

void HideHand(const ObjectRef& obj) {
    // The hint loops without an end of its own, so hiding the hand also has to stop its tweens.
    engine::tween::Stop(obj);
    obj->setActive(false);
}

// ---- move tweens

namespace {
// The three forms with an end object: activate, place on the start object, then "position",
// "easeType", "time" and the form's callback arguments, in that order.
void moveFromTo(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time,
                engine::tween::Args callbacks) {
    obj->setActive(true);
    // The tween is given only an end position, so the start is set by placing the object there
    // first.
    tf(obj).setPosition(tf(startPosObj).position());
    // The end position is copied at this moment; if endPosObj moves later, the tween still goes to
    // the old spot.
    engine::tween::Args args{{"position", tf(endPosObj).position()}, {"easeType", EaseType::linear}, {"time", time}};
    args.insert(args.end(), callbacks.begin(), callbacks.end());
    engine::tween::MoveTo(live(obj), args);
}
}  // namespace

void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time) {
    moveFromTo(obj, startPosObj, endPosObj, time, {});
}

void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time,
            const ObjectRef& ScriptRef, const std::string& onComplete) {
    moveFromTo(obj, startPosObj, endPosObj, time, {{"onComplete", onComplete}, {"onCompleteTarget", ScriptRef}});
}

// paramInt is handed on with the completion callback, so one method can serve several objects and
// tell which move has ended.
void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time,
            const ObjectRef& ScriptRef, const std::string& onComplete, int paramInt) {
    moveFromTo(obj, startPosObj, endPosObj, time,
               {{"onComplete", onComplete}, {"onCompleteTarget", ScriptRef}, {"oncompleteparams", paramInt}});
}

// The active flag is not touched, so a hidden object stays hidden. Passing obj as its own
// startPosObj makes the placement change nothing and the glide start where it stands, as
// CustomDrag does.
void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, Vec3 Position, float time) {
    tf(obj).setPosition(tf(startPosObj).position());
    engine::tween::MoveTo(live(obj), {{"position", Position}, {"easeType", EaseType::linear}, {"time", time}});
}

// Starts from where the object is (no jump).
void resetObjPos(const ObjectRef& obj, Vec3 Position, bool /*HideAfterAnim*/) {
    engine::tween::MoveTo(live(obj),
                          {{"position", Position}, {"easeType", EaseType::linear}, {"time", kResetMoveTime}});
}

// ---- scale tweens

void scaleTo(const ObjectRef& obj, float x, float y, float z, float time) {
    // No start scale is set, so the object grows or shrinks from its present scale, unlike popUp.
    engine::tween::ScaleTo(live(obj), {{"scale", Vec3{x, y, z}}, {"easeType", EaseType::linear}, {"time", time}});
}

// There is no completion callback, as the loop does not finish; the caller has to stop the tween.
void scaleToLoop(const ObjectRef& obj, float x, float y, float z, float time) {
    engine::tween::ScaleTo(
        live(obj),
        {{"scale", Vec3{x, y, z}}, {"easeType", EaseType::linear}, {"loopType", LoopType::pingPong}, {"time", time}});
}

void scaleTo(const ObjectRef& obj, float x, float y, float z, float time, const ObjectRef& ScriptRef,
             const std::string& onComplete) {
    engine::tween::ScaleTo(live(obj), {{"scale", Vec3{x, y, z}},
                                       {"easeType", EaseType::linear},
                                       {"time", time},
                                       {"onComplete", onComplete},
                                       {"onCompleteTarget", ScriptRef}});
}

void scaleTo(const ObjectRef& obj, float x, float y, float z, float time, const ObjectRef& ScriptRef,
             const std::string& onComplete, int paramInt) {
    engine::tween::ScaleTo(live(obj), {{"scale", Vec3{x, y, z}},
                                       {"easeType", EaseType::linear},
                                       {"time", time},
                                       {"onComplete", onComplete},
                                       {"onCompleteTarget", ScriptRef},
                                       {"oncompleteparams", paramInt}});
}

void popUp(const ObjectRef& obj, float StartScale, float endScale, float time) {
    // Set before the tween starts, so the spring begins from StartScale whatever scale an earlier
    // tween left.
    tf(obj).setLocalScale({StartScale, StartScale, StartScale});
    engine::tween::ScaleTo(
        live(obj), {{"scale", Vec3{endScale, endScale, endScale}}, {"easeType", EaseType::spring}, {"time", time}});
}

// ---- value tweens

void ValueUpdate(const ObjectRef& obj, float fromValue, float toValue, float time, const ObjectRef& ScriptRef,
                 const std::string& onUpdate, const std::string& onComplete) {
    // Both callbacks go to ScriptRef, which may be a different object from obj, the owner of the
    // tween.
    engine::tween::ValueTo(live(obj), {{"from", fromValue},
                                       {"to", toValue},
                                       {"time", time},
                                       {"onupdatetarget", ScriptRef},
                                       {"onupdate", onUpdate},
                                       {"easetype", EaseType::linear},
                                       {"oncompletetarget", ScriptRef},
                                       {"oncomplete", onComplete}});
}

void ValueUpdate(const ObjectRef& obj, float fromValue, float toValue, float time, const ObjectRef& ScriptRef,
                 const std::string& onUpdate) {
    // Without a completion callback, ScriptRef can tell the end only from the values it receives.
    engine::tween::ValueTo(live(obj), {{"from", fromValue},
                                       {"to", toValue},
                                       {"time", time},
                                       {"onupdatetarget", ScriptRef},
                                       {"onupdate", onUpdate},
                                       {"easetype", EaseType::linear}});
}

// ---- image fades

void FadeTo(const ObjectRef& obj, float startVal, float endVal, float time) {
    obj->setActive(true);
    auto& image = need<engine::Image>(obj);
    // CrossFadeAlpha takes only the end value, so the start has to be set first. FadeTo(obj, 0, 1,
    // 0.5) puts the image at 0 and brings it to 1 in half a second.
    image.setRenderAlpha(startVal);
    image.CrossFadeAlpha(endVal, time, true);
}

void FadeTo(const Objects& obj, float startVal, float endVal, float time) {
    for (const auto& o : obj) FadeTo(o, startVal, endVal, time);
}

// ---- drag enabling and visibility

void EnableDrag(const ObjectRef& obj, bool mode) {
    auto* group = obj->getComponent<engine::CanvasGroup>();
    if (!group) group = &obj->addComponent<engine::CanvasGroup>();
    // Opacity is left alone, so an item that can no longer be dragged looks as before; VisibleObj
    // is the one that hides. A CustomButton on the same object also stops pulsing while
    // interactable is false.
    group->interactable = mode;
    group->blocksRaycasts = mode;
}

void EnableDrag(const Objects& obj, bool mode) {
    for (const auto& o : obj) EnableDrag(o, mode);
}

void VisibleObj(const ObjectRef& obj, bool mode) {
    // The object stays active even when made invisible here, so its components keep running; only
    // its look and its pointer handling change.
    auto& group = need<engine::CanvasGroup>(obj);
    group.alpha = mode ? 1.0f : 0.0f;
    group.interactable = mode;
    group.blocksRaycasts = mode;
}

void VisibleObj(const Objects& obj, bool mode) {
    for (const auto& o : obj) VisibleObj(o, mode);
}

float getAlpha(const ObjectRef& obj) { return need<engine::CanvasGroup>(obj).alpha; }

float getAlpha(const Objects& obj) {
    // Opacities 1, 1 and 0.5 give 2.5. An empty array gives 0, the same as an array of fully
    // hidden objects.
    float sum = 0;
    for (const auto& o : obj) sum += getAlpha(o);
    return sum;
}

// Changes opacity only: an object set to 0 keeps its interactable and blocksRaycasts flags and can
// still catch the pointer. VisibleObj switches all three together.
void setAlpha(const ObjectRef& obj, float alpha) { need<engine::CanvasGroup>(obj).alpha = alpha; }

void setAlpha(const Objects& obj, float alpha) {
    for (const auto& o : obj) setAlpha(o, alpha);
}

// ---- pointer following, distance and hit tests

void getMousePosition(const ObjectRef& obj) {
    engine::World& world = obj->world();
    engine::Camera* camera = world.mainCamera();
    if (!camera)
        throw engine::MissingObjectError(std::string("missing component: no ") + kCameraName + " with a Camera");
    Vec2 pointer = world.system<engine::InputSystem>().pointerPosition();
    // Replaces all three world coordinates, so the object's earlier depth is lost. No grab offset
    // is kept: the object's position goes right under the pointer wherever it was touched.
    tf(obj).setPosition(camera->screenToWorldPoint({pointer.x, pointer.y, kPointerDepth}));
}

float getDistance(const ObjectRef& obj, const ObjectRef& targetObj) {
    // Depth counts here, so an object placed by getMousePosition can be far from a target it seems
    // to cover on screen. CheckHit leaves z out.
    return Vec3::distance(tf(obj).position(), tf(targetObj).position());
}

bool CheckHit(const ObjectRef& obj, const ObjectRef& targetObj, float maxX, float maxY) {
    Vec3 a = tf(obj).position(), b = tf(targetObj).position();
    // Tests a box around the target, with its edges outside. For positions (3, 1) and (1, 0) the
    // differences are 2 and 1: limits 2.5 and 1.5 give a hit, limits 2 and 1.5 do not. A limit of
    // 0 never hits.
    return std::fabs(a.x - b.x) < maxX && std::fabs(a.y - b.y) < maxY;
}

// ---- image and layout helpers

ObjectRef SetSprite(const ObjectRef& obj, const SpritePtr& spr, float ratio, bool visible) {
    // Assigned before the null check, so a null spr empties the image and then raises, with size
    // and active flag unchanged.
    need<engine::Image>(obj).sprite = spr;
    if (!spr) throw engine::MissingObjectError("missing object: SetSprite on " + obj->path() + " has no sprite");
    Vec2 size = spr->worldSize();
    // A sprite of world size 2 by 1.5 with ratio 100 gets a layout size of 200 by 150.
    need<engine::RectTransform>(obj).setSize({size.x * ratio, size.y * ratio});
    obj->setActive(visible);
    return obj;
}

// Every element gets the same sprite, size and visibility. The returned reference is the caller's
// own array, not a copy.
Objects& SetSprite(Objects& obj, const SpritePtr& spr, float ratio, bool visible) {
    for (const auto& o : obj) SetSprite(o, spr, ratio, visible);
    return obj;
}

SpritePtr GetSprite(const ObjectRef& obj) { return need<engine::Image>(obj).sprite; }

void SetColor(const ObjectRef& obj, Color targetColor) { need<engine::Image>(obj).color = targetColor; }

void FillValue(const ObjectRef& obj, float fillValue) { need<engine::Image>(obj).setFillAmount(fillValue); }

void SetPivot(const ObjectRef& obj, const ObjectRef& targetObj) {
    need<engine::RectTransform>(obj).setPivot(need<engine::RectTransform>(targetObj).pivot());
}

void HAdHideAndSetDefaultPos(const ObjectRef& obj) { HAdHideAndSetPos(obj, kHiddenAnchoredPosition); }

void HAdHideAndSetPos(const ObjectRef& obj, Vec2 pos) {
    // Measured from the layout anchors, not in world space as SetPosition is. The object is still
    // active while it is moved.
    need<engine::RectTransform>(obj).setAnchoredPosition(pos);
    obj->setActive(false);
}

// ---- transform setters and getters

Vec3 GetPosition(const ObjectRef& obj) { return tf(obj).position(); }
void SetPosition(const ObjectRef& obj, Vec3 Pos) { tf(obj).setPosition(Pos); }
void SetPosition(const ObjectRef& obj, const ObjectRef& targetObj) { tf(obj).setPosition(tf(targetObj).position()); }
void SetPosition(const ObjectRef& obj, float posX, float posY, float posZ) { tf(obj).setPosition({posX, posY, posZ}); }
Vec3 GetLocalPosition(const ObjectRef& obj) { return tf(obj).localPosition(); }
void SetLocalPosition(const ObjectRef& obj, Vec3 Pos) { tf(obj).setLocalPosition(Pos); }
void SetLocalPosition(const ObjectRef& obj, float posX, float posY, float posZ) {
    tf(obj).setLocalPosition({posX, posY, posZ});
}

void SetPositionAndVisible(const ObjectRef& obj, const ObjectRef& targetObj, bool visible) {
    // Moved before the active flag changes, so anything that reacts to activation finds the object
    // at its new place.
    tf(obj).setPosition(tf(targetObj).position());
    obj->setActive(visible);
}

Vec3 GetScale(const ObjectRef& obj) { return tf(obj).localScale(); }

Vec3 GetScale(const Objects& obj) {
    // Two objects at scale (1, 1, 1) give (2, 2, 2); an empty array gives (0, 0, 0).
    Vec3 sum{0, 0, 0};
    for (const auto& o : obj) sum = sum + GetScale(o);
    return sum;
}

void SetScale(const ObjectRef& obj, float scaleValue) { tf(obj).setLocalScale({scaleValue, scaleValue, scaleValue}); }
void SetScale(const ObjectRef& obj, float scaleValueX, float scaleValueY, float scaleValueZ) {
    tf(obj).setLocalScale({scaleValueX, scaleValueY, scaleValueZ});
}
// Copies the local scale, so the two objects differ in world size when their parents are scaled
// differently.
void SetScale(const ObjectRef& obj, const ObjectRef& targetObj) { tf(obj).setLocalScale(tf(targetObj).localScale()); }

void SetRotation(const ObjectRef& obj, float rotValueX, float rotValueY, float rotValueZ) {
    tf(obj).setEulerAngles({rotValueX, rotValueY, rotValueZ});
}
// Copies the world rotation, so the two objects face the same way even under differently turned
// parents.
void SetRotation(const ObjectRef& obj, const ObjectRef& targetObj) { tf(obj).setRotation(tf(targetObj).rotation()); }

// ---- hierarchy, activation and animation

void Active(const Objects& obj, bool mode) {
    for (const auto& o : obj) o->setActive(mode);
}

// No caller relies on the single form; it does what the array form does for one element.
void Active(const ObjectRef& obj, bool mode) { obj->setActive(mode); }

int Length(const ObjectRef& obj) { return tf(obj).childCount(); }

void getObjectsFromGroup(Objects& obj, const ObjectRef& objGroup) {
    // With 3 children and an array of 5, the last two entries keep their old values. An array that
    // is too short is filled to its end before the error is raised.
    for (int i = 0; i < tf(objGroup).childCount(); ++i) obj.at(i) = tf(objGroup).child(i);
}

// The same copy as above with the arguments swapped; the argument types alone choose between the
// two.
void getObjectsFromGroup(const ObjectRef& obj, Objects& objArr) {
    for (int i = 0; i < tf(obj).childCount(); ++i) objArr.at(i) = tf(obj).child(i);
}

void Play(const ObjectRef& obj, const std::string& StateName, bool Visible) {
    obj->setActive(Visible);
    auto& animator = need<engine::Animator>(obj);
    // Needed because EnableAnimation may have switched the animator off. It is switched on and
    // told to play even when Visible is false.
    animator.setEnabled(true);
    animator.Play(StateName, 0, 0.0f);
}

void EnableAnimation(const ObjectRef& obj, bool mode) { need<engine::Animator>(obj).setEnabled(mode); }

// ---- numbers

namespace {
// Draws the pool's entries without replacement into ary[0..pool size).
std::vector<int>& drawInto(std::vector<int>& ary, std::vector<int> pool) {
    // Taken before the loop, because the pool shrinks with each draw.
    size_t n = pool.size();
    for (size_t i = 0; i < n; ++i) {
        // The upper bound has to be exclusive, since r is used as an index; the last draw,
        // range(0, 1), can then only give 0.
        int r = engine::random().range(0, static_cast<int>(pool.size()));
        ary.at(i) = pool[r];
        // Removing the entry keeps it from being drawn twice. From {0, 1, 2}, draws r = 1, 1, 0
        // take 1 (leaving {0, 2}), then 2, then 0, so ary becomes {1, 2, 0}.
        pool.erase(pool.begin() + r);
    }
    return ary;
}
}  // namespace

std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN) {
    // With maxN 3 and an array of 5, entries 3 and 4 keep their old values. A negative maxN makes
    // an empty pool and changes nothing.
    int n = maxN == 0 ? static_cast<int>(ary.size()) : maxN;
    std::vector<int> pool;
    for (int i = 0; i < n; ++i) pool.push_back(i);
    return drawInto(ary, std::move(pool));
}

// The pool is a by-value parameter, so the values are drawn from a copy while ary is overwritten.
// Repeated values stay as many times as they were.
std::vector<int>& ShuffleArray(std::vector<int>& ary) { return drawInto(ary, ary); }

float SetRange(const ObjectRef& /*obj*/, float Value, float orgStartLimit, float orgEndLimit) {
    // For limits 10 to 20, 15 gives 0.5 and 25 gives 1.5. The two limits must differ, since their
    // difference is the divisor.
    return (Value - orgStartLimit) / (orgEndLimit - orgStartLimit);
}

float SetRange(const ObjectRef& /*obj*/, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
               float newEndLimit) {
    // Mapping 10..20 to 100..200, the value 15 gives 5 * 100 = 500, then 500 / 10 + 100 = 150. A
    // reversed target range works too: 12 mapped to 1..0 gives -2 / 10 + 1 = 0.8.
    float scaled = (Value - orgStartLimit) * (newEndLimit - newStartLimit);
    return scaled / (orgEndLimit - orgStartLimit) + newStartLimit;
}

}  // namespace ExtensionMethods
