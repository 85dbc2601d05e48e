/*
 * Keeps the object tree and works out what follows from it: world placement, scene membership and
 * active state. A transform stores only values relative to its parent, so world values are
 * computed on request by recursing up the parent links, and moving a parent needs no update of its
 * children. An object is listed either among its parent's children or among its scene's roots, and
 * setParent moves it between those lists. Changes of active state are found by comparing the
 * answer before and after, and only a real difference is reported to the World.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {

// ---- Transform ---------------------------------------------------------------------------------

Vec3 Transform::position() const {
    // The local position is a point in the parent's space, so the parent's own scale, rotation and
    // position all apply to it.
    return parent_ ? parent_->transform_.transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->transform_.inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->transform_.rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat world) {
    // Undoes the parent's rotation on the left, matching the parent * local order in rotation().
    localRotation_ = parent_ ? parent_->transform_.rotation().inverse() * world : world;
}

void Transform::rotate(Vec3 degrees) { localRotation_ = localRotation_ * Quat::fromEuler(degrees); }

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->transform_.lossyScale().scaled(localScale_) : localScale_;
}

// Scale, then rotate, then move, then hand the result to the parent. With scale 2, a z rotation of
// 90 degrees and position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally
// (5, 2, 0).
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localRotation_.rotate(local.scaled(localScale_)) + localPosition_;
    return parent_ ? parent_->transform_.transformPoint(p) : p;
}

// The steps of transformPoint in reverse, outermost ancestor first: (5, 2, 0) in the example there
// goes back through (0, 2, 0) and (2, 0, 0) to (1, 0, 0). An axis with zero scale has no inverse
// and yields 0 instead of infinity or NaN.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->transform_.inverseTransformPoint(world) : world;
    p = localRotation_.inverse().rotate(p - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

ObjectRef Transform::parent() const { return ObjectRef(parent_); }

// The list that holds this object. One with neither parent nor scene gets a shared empty list,
// which must stay empty, so callers only insert after finding the object in it.
std::vector<Object*>& Transform::siblings() {
    if (parent_) return parent_->transform_.children_;
    static std::vector<Object*> none;
    return owner_.scene_ ? owner_.scene_->roots_ : none;
}

void Transform::setParent(const ObjectRef& newParentRef, bool keepWorld) {
    Object* newParent = newParentRef.get();
    // A null parent on an object without a scene goes on, since it still has to be entered among a
    // scene's roots.
    if (newParent == parent_ && (newParent || owner_.scene_)) return;
    // Walks up from the new parent, which also catches an object made its own parent. Throwing
    // here, before anything is changed, leaves the tree intact.
    for (Object* p = newParent; p; p = p->transform_.parent_)
        if (p == &owner_)
            throw std::invalid_argument("setParent: " + owner_.path() + " cannot become its own descendant");
    // These four read through the old parent, so they must be taken before the links change.
    bool wasActive = owner_.activeInHierarchy();
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    // siblings() depends on parent_ and scene_, so the object leaves its old list before either is
    // reassigned.
    auto& from = siblings();
    from.erase(std::remove(from.begin(), from.end(), &owner_), from.end());
    parent_ = newParent;
    owner_.world_.hierarchyChanged();
    if (newParent) {
        newParent->transform_.children_.push_back(&owner_);
        owner_.scene_ = newParent->scene_;
    } else {
        // An object that already has a scene becomes a root of that scene; only one without a
        // scene joins the active one.
        if (!owner_.scene_) owner_.scene_ = &owner_.world_.scenes().activeScene();
        owner_.scene_->roots_.push_back(&owner_);
    }
    // Descendants follow the new scene.
    std::function<void(Object&)> follow = [&](Object& o) {
        for (Object* c : o.transform_.children_) {
            c->scene_ = owner_.scene_;
            follow(*c);
        }
    };
    follow(owner_);

    if (keepWorld) {
        // Divides out the new parent's scale: a world scale of 2 under a parent scaled by 4 is
        // stored as 0.5. Under a parent axis of zero scale it becomes 0.
        Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        setRotation(worldRot);
        setPosition(worldPos);
    }
    // Moving under an inactive parent, or out from under one, changes the active state although
    // activeSelf_ stays the same.
    owner_.propagateActive(wasActive);
}

ObjectRef Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return {};
    return ObjectRef(children_[index]);
}

int Transform::siblingIndex() const {
    auto& s = const_cast<Transform*>(this)->siblings();
    auto it = std::find(s.begin(), s.end(), &owner_);
    // An object missing from its list also reports 0, the same as the first sibling.
    return it == s.end() ? 0 : static_cast<int>(it - s.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& s = siblings();
    auto it = std::find(s.begin(), s.end(), &owner_);
    if (it == s.end()) return;
    s.erase(it);
    // Clamped after the removal, so index is the final place. Moving A to 2 in A, B, C leaves B, C
    // and inserts at the end: B, C, A. Larger values also mean last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, &owner_);
}

// Descends one name at a time, taking the first child that matches and is not being destroyed,
// with no return to a later child of the same name if the rest of the path fails. An empty path
// gives this object itself.
ObjectRef Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : t->children_)
            if (c->name() == part && !c->isDestroying()) {
                next = c;
                break;
            }
        if (!next) return {};
        t = &next->transform_;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return ObjectRef(&const_cast<Object&>(t->owner_));
}

Object& Transform::root() {
    Object* o = &owner_;
    while (o->transform_.parent_) o = o->transform_.parent_;
    return *o;
}

// ---- Object ------------------------------------------------------------------------------------

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

void Object::setName(std::string n) {
    name_ = std::move(n);
    world_.invalidateMainCamera();
}

bool Object::activeInHierarchy() const {
    const uint64_t version = world_.activityVersion();
    if (activeKnownAt_ != version) {
        // The parent's answer is remembered too: each object is worked out once per version.
        activeInHierarchy_ = activeSelf_ && (!transform_.parent_ || transform_.parent_->activeInHierarchy());
        activeKnownAt_ = version;
    }
    return activeInHierarchy_;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips. Under an inactive parent both answers are false, so the World is
    // not told of a change.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // Must precede propagateActive, which would otherwise get the remembered answer from before
    // the change.
    world_.activityChanged();
    propagateActive(was);
}

void Object::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive) world_.onActiveChanged(*this, now);
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Stored before the World attaches it, so the component is already in the object's list at
    // that point. The reference stays valid because the vector moves only the owning pointers.
    components_.push_back(std::move(c));
    world_.attachComponent(*this, ref);
    return ref;
}

Component* Object::getComponentByName(std::string_view className) const {
    const ClassInfo* info = ClassDB::find(className);
    if (!info) return nullptr;
    return findComponentOf(const_cast<Object&>(*this), *info);
}

std::string Object::path() const {
    std::string p = name_;
    // Climbs from the parent to the root, putting each name in front of what is there so far.
    for (const Object* o = transform_.parent_; o; o = o->transform_.parent_) p = o->name_ + "/" + p;
    return p;
}

}  // namespace engine
