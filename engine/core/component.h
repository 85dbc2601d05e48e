#pragma once
// Components: behaviours attached to scene objects. The engine calls the lifecycle hooks below in
// scene-file order, depth first; every call is isolated (an exception is logged as one line naming
// object, component and hook, and the frame goes on).
//
//   awake()        creation step: once, when the object is first active (or at once when added to
//                  an active object)
//   onEnabled()    each time the component becomes enabled on an active object
//   start()        once, before the component's first update()
//   update()       every frame while enabled and active
//   onDisabled()   each time it stops being enabled and active
//   onDestroyed()  once, when it is destroyed (after onDisabled), if awake() ran
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

class Routine;
class World;

class Component : public Entity {
public:
    static constexpr const char* kRefName = "component";
    using Super = void;
    static const ClassInfo& staticClass();
    virtual const ClassInfo& classInfo() const { return staticClass(); }

    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    ObjectRef objectRef() const { return ObjectRef(object_); }
    Transform& transform() const { return object_->transform(); }
    const std::string& name() const { return object_->name(); }
    World& world() const { return object_->world(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* getComponent() const {
        return object_->getComponent<T>();
    }

    // Calls the method named `method` (no argument) on this component after `seconds` of game time.
    void Invoke(std::string method, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Runs a frame-stepped routine owned by this component; it runs at once up to its first wait.
    void StartCoroutine(Routine routine);

    // "Object/Path.Class", for messages.
    std::string describe() const;

    // Lifecycle hooks (see the top of this file).
    virtual void awake() {}
    virtual void onEnabled() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

private:
    friend class World;
    friend class Object;
    friend class SceneBuilder;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled and active, i.e. onEnabled ran last
    bool destroying_ = false;
    bool inUpdateList_ = false;  // held in the world's update list (possibly stale until the next frame)
    uint64_t order_ = 0;         // creation order: the order of the update list
};

template <class T>
ClassInfo makeClassInfo(const char* qualifiedName) {
    ClassInfo info;
    std::string_view n(qualifiedName);
    if (auto pos = n.rfind("::"); pos != std::string_view::npos) n = n.substr(pos + 2);
    info.name = std::string(n);
    info.base = &T::Super::staticClass();
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()> || info.base->hasUpdate;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (requires { static_cast<void (*)(Reflector<T>&)>(&T::reflect); }) {
        Reflector<T> r(info.fields, &info.methods, &info.parallel);
        T::reflect(r);
    }
    return info;
}

// Whether a component is a T. A class declared with COOKLING_COMPONENT is found through the class
// information (its base chain), without a cast over the class graph. Interfaces (and subclasses
// that do not declare themselves) take a dynamic_cast, remembered per dynamic type so that only
// real hits are cast: a failed dynamic_cast compares type names across the whole class graph, and
// the UI walk asks every component of every object each frame.
template <class T>
concept DeclaredComponent = requires {
    typename T::DeclaredClass;
}
&&std::is_same_v<typename T::DeclaredClass, T>;

template <class T>
T* componentCast(const Component& c) {
    Component& m = const_cast<Component&>(c);
    if constexpr (std::is_same_v<T, Component>) {
        return &m;
    } else if constexpr (DeclaredComponent<T>) {
        return c.classInfo().isA(T::staticClass()) ? static_cast<T*>(&m) : nullptr;
    } else {
        static std::unordered_map<std::type_index, bool> isT;  // main thread only
        auto it = isT.find(typeid(c));
        if (it == isT.end()) it = isT.emplace(typeid(c), dynamic_cast<T*>(&m) != nullptr).first;
        return it->second ? dynamic_cast<T*>(&m) : nullptr;
    }
}

template <class C>
C* componentOn(const ObjectRef& o) {
    Object* p = o.get();
    return p ? p->getComponent<C>() : nullptr;
}

// ---- Object's component templates ------------------------------------------------------------

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (T* t = componentCast<T>(*c); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
T& Object::requireComponent() const {
    if (T* t = getComponent<T>()) return *t;
    std::string cls;
    if constexpr (requires { T::staticClass(); }) cls = T::staticClass().name;
    else cls = "component";
    throw MissingObjectError("missing component: " + path() + " has no " + cls);
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (T* t = componentCast<T>(*c); t && !c->destroying_) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Object* child : transform_.children())
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Object* child : transform_.children())
        for (T* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T& Object::addComponent() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
}

}  // namespace engine
