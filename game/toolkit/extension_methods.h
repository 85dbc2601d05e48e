#pragma once
// The operations on scene objects that every cooking step uses: the hand hint, move, scale and
// value tweens, image fades, drag enabling through the fade group, pointer following and drop
// tests, image and layout helpers, transform setters and getters, activation and animation, and
// random index arrays. Stateless: each operation acts on the object (or array) it is given.
//
// The operations check nothing: a missing object, or a missing component that an operation needs
// (fade group, image, layout rectangle, animator, the camera of "Main Camera"), stops it with the
// engine's MissingObjectError, and what it already did stays done. Array indices beyond the end
// (GenerateRandArray, getObjectsFromGroup) stop it with std::out_of_range the same way.
//
// Every tween runs with the linear ease except popUp (spring); the hand hint loops (restart at
// the start point), scaleToLoop ping-pongs.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace ExtensionMethods {

using engine::Color;
using engine::ObjectRef;
using engine::SpritePtr;
using engine::Vec2;
using engine::Vec3;
using Objects = std::vector<ObjectRef>;

// ---- hand hint
// One pass of the hand from the item to its target, as every hint of the game plays it.
inline constexpr float kHintTime = 1;
// Shows the hand on startPosObj and slides it to endPosObj's position (taken now) in `time`
// seconds, over and over.
void arrowhandAnim(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time);
// Stops the hand's tweens and hides it.
void HideHand(const ObjectRef& obj);

// ---- move tweens (world position). The forms with an end object activate obj first; every form
// places obj at startPosObj's position first.
void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time);
void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time,
            const ObjectRef& ScriptRef, const std::string& onComplete);
void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, const ObjectRef& endPosObj, float time,
            const ObjectRef& ScriptRef, const std::string& onComplete, int paramInt);
void moveTo(const ObjectRef& obj, const ObjectRef& startPosObj, Vec3 Position, float time);
// Glides obj from where it is to Position in 0.3 s; HideAfterAnim is not used.
void resetObjPos(const ObjectRef& obj, Vec3 Position, bool HideAfterAnim);

// ---- scale tweens (local scale; the active flag is left alone)
void scaleTo(const ObjectRef& obj, float x, float y, float z, float time);
void scaleToLoop(const ObjectRef& obj, float x, float y, float z, float time);
void scaleTo(const ObjectRef& obj, float x, float y, float z, float time, const ObjectRef& ScriptRef,
             const std::string& onComplete);
void scaleTo(const ObjectRef& obj, float x, float y, float z, float time, const ObjectRef& ScriptRef,
             const std::string& onComplete, int paramInt);
// Sets the uniform scale StartScale at once, then springs to endScale.
void popUp(const ObjectRef& obj, float StartScale, float endScale, float time);

// ---- value tweens: a float from fromValue to toValue passed every frame to ScriptRef's method
// onUpdate; the tween belongs to obj (stopping obj's tweens stops it).
void ValueUpdate(const ObjectRef& obj, float fromValue, float toValue, float time, const ObjectRef& ScriptRef,
                 const std::string& onUpdate, const std::string& onComplete);
void ValueUpdate(const ObjectRef& obj, float fromValue, float toValue, float time, const ObjectRef& ScriptRef,
                 const std::string& onUpdate);

// ---- image fades: activates obj, sets its image's render opacity to startVal and cross-fades it
// to endVal over `time` seconds of real time (children and fade group untouched).
void FadeTo(const ObjectRef& obj, float startVal, float endVal, float time);
void FadeTo(const Objects& obj, float startVal, float endVal, float time);

// ---- drag enabling and visibility through the fade group
// Adds an opaque fade group when there is none; interactable and pointer-hit = mode.
void EnableDrag(const ObjectRef& obj, bool mode);
void EnableDrag(const Objects& obj, bool mode);
// On the existing fade group: opacity 1 or 0, interactable and pointer-hit = mode.
void VisibleObj(const ObjectRef& obj, bool mode);
void VisibleObj(const Objects& obj, bool mode);
float getAlpha(const ObjectRef& obj);
float getAlpha(const Objects& obj);  // the sum of the opacities
void setAlpha(const ObjectRef& obj, float alpha);
void setAlpha(const Objects& obj, float alpha);

// ---- pointer following, distance and hit tests
// Puts obj at the world point under the pointer, 100 units in front of "Main Camera".
void getMousePosition(const ObjectRef& obj);
float getDistance(const ObjectRef& obj, const ObjectRef& targetObj);  // in three dimensions
// Whether |dx| < maxX and |dy| < maxY (world x and y).
bool CheckHit(const ObjectRef& obj, const ObjectRef& targetObj, float maxX, float maxY);

// ---- image and layout helpers
// Image sprite = spr; layout size = spr's world size x ratio; active = visible. Returns obj.
ObjectRef SetSprite(const ObjectRef& obj, const SpritePtr& spr, float ratio, bool visible);
Objects& SetSprite(Objects& obj, const SpritePtr& spr, float ratio, bool visible);
SpritePtr GetSprite(const ObjectRef& obj);
void SetColor(const ObjectRef& obj, Color targetColor);
void FillValue(const ObjectRef& obj, float fillValue);
void SetPivot(const ObjectRef& obj, const ObjectRef& targetObj);
// Anchored position (-370, -180) (or pos), then inactive.
void HAdHideAndSetDefaultPos(const ObjectRef& obj);
void HAdHideAndSetPos(const ObjectRef& obj, Vec2 pos);

// ---- transform setters and getters (positions and rotations in world space, scales local)
Vec3 GetPosition(const ObjectRef& obj);
void SetPosition(const ObjectRef& obj, Vec3 Pos);
void SetPosition(const ObjectRef& obj, const ObjectRef& targetObj);
void SetPosition(const ObjectRef& obj, float posX, float posY, float posZ);
Vec3 GetLocalPosition(const ObjectRef& obj);
void SetLocalPosition(const ObjectRef& obj, Vec3 Pos);
void SetLocalPosition(const ObjectRef& obj, float posX, float posY, float posZ);
void SetPositionAndVisible(const ObjectRef& obj, const ObjectRef& targetObj, bool visible);
Vec3 GetScale(const ObjectRef& obj);
Vec3 GetScale(const Objects& obj);  // the component-wise sum
void SetScale(const ObjectRef& obj, float scaleValue);
void SetScale(const ObjectRef& obj, float scaleValueX, float scaleValueY, float scaleValueZ);
void SetScale(const ObjectRef& obj, const ObjectRef& targetObj);
void SetRotation(const ObjectRef& obj, float rotValueX, float rotValueY, float rotValueZ);  // degrees
void SetRotation(const ObjectRef& obj, const ObjectRef& targetObj);

// ---- hierarchy, activation and animation
void Active(const Objects& obj, bool mode);
void Active(const ObjectRef& obj, bool mode);
int Length(const ObjectRef& obj);  // direct children
// obj[i] = the i-th child of objGroup (obj must be long enough).
void getObjectsFromGroup(Objects& obj, const ObjectRef& objGroup);
// objArr[i] = the i-th child of obj (objArr must be long enough).
void getObjectsFromGroup(const ObjectRef& obj, Objects& objArr);
// Active = Visible, animator enabled, StateName played from its start on layer 0.
void Play(const ObjectRef& obj, const std::string& StateName, bool Visible);
void EnableAnimation(const ObjectRef& obj, bool mode);

// ---- numbers
// Fills ary[0..n) with a random permutation of 0..n-1 (n = maxN, or ary's length when 0).
std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN);
// Permutes ary's values in place at random.
std::vector<int>& ShuffleArray(std::vector<int>& ary);
// The linear map sending orgStartLimit..orgEndLimit to 0..1 (or newStartLimit..newEndLimit),
// without clamping. obj is not read.
float SetRange(const ObjectRef& obj, float Value, float orgStartLimit, float orgEndLimit);
float SetRange(const ObjectRef& obj, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
               float newEndLimit);

}  // namespace ExtensionMethods
