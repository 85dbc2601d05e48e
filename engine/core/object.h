#pragma once
// Scene objects: name, tag, active flags, transform, components. Objects are owned by the World;
// code holds them through ObjectRef.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class Component;
class World;
class Scene;
using ObjectRef = Ref<Object>;

// Position, rotation and scale relative to the parent, and the parent/children links.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 d) { localRotation_ = Quat::fromEuler(d); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;  // world position
    void setPosition(Vec3 world);
    Quat rotation() const;  // world rotation
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    void rotate(Vec3 degrees);  // about the object's own axes
    Vec3 lossyScale() const;    // world scale, ignoring rotation shear

    Vec3 transformPoint(Vec3 local) const;         // local -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world -> local

    ObjectRef parent() const;
    Object* parentPtr() const { return parent_; }
    // Re-parents; with keepWorld the world placement stays as it was. A null parent makes a root.
    void setParent(const ObjectRef& parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    ObjectRef child(int index) const;
    const std::vector<Object*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // The descendant at a "/"-separated path of child names, or none.
    ObjectRef find(std::string_view path) const;
    Object& root();

private:
    friend class World;
    friend class Object;
    friend class SceneBuilder;
    std::vector<Object*>& siblings();
    Object& owner_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

class Object final : public Entity {
public:
    static constexpr const char* kRefName = "scene object";

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    // Whether it and every ancestor are active; remembered until an object is activated,
    // deactivated or moved (World::activityVersion), so asking many times a frame costs nothing.
    bool activeInHierarchy() const;
    // Runs enable/disable (and the first creation step) of the components that change state.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    T& requireComponent() const;  // throws MissingObjectError naming the object and class
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // Adds a component; its creation step runs now when the object is active.
    template <class T>
    T& addComponent();
    Component& addComponent(std::unique_ptr<Component> c);
    // First component whose class is, or derives from, the class with this name.
    Component* getComponentByName(std::string_view className) const;

    ObjectRef ref() { return ObjectRef(this); }
    World& world() const { return world_; }
    Scene* scene() const { return scene_; }
    // "Root/Child/Name" from the scene root, for messages.
    std::string path() const;
    bool isDestroying() const { return destroying_; }

private:
    friend class World;
    friend class Transform;
    friend class SceneBuilder;
    Object(World& world, std::string name);
    void propagateActive(bool wasActive);

    World& world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool staged_ = false;  // built by a scene load that has not been activated yet
    mutable bool activeInHierarchy_ = false;
    mutable uint64_t activeKnownAt_ = 0;  // the activity version activeInHierarchy_ holds for
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
