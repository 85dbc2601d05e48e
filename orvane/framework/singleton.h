#pragma once
// A scene component of which one live instance exists. Reading Instance finds the registered
// instance, else the components of class S in the loaded scenes (keeping the first, destroying
// the objects of the others), else creates one from the template "Singleton/<S>" or on a new
// object named after the class. A copy created while an instance is registered destroys its own
// object at creation. The instance's whole hierarchy survives scene loads. Subclasses put their
// one-time set-up in Ini and, when they extend awake(), skip their own set-up if WillBeDestroyed().
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace Orvane::Common {

template <class S>
class Singleton : public engine::Component {
public:
    using Super = engine::Component;
    static const engine::ClassInfo& staticClass() {
        static const engine::ClassInfo info = engine::makeClassInfo<Singleton>("Singleton");
        return info;
    }
    const engine::ClassInfo& classInfo() const override { return staticClass(); }

    static S* Instance() { return GetInstance(); }
    // The registered instance as it is: no search, no creation; none once it is destroyed.
    static engine::Ref<S> UnSafeInstance() { return instance; }

    static S* GetInstance() {
        if (live(instance)) return instance.get();
        std::lock_guard<std::mutex> lock(instanceLock);
        engine::World& world = engine::World::current();
        std::vector<S*> found = world.findAll<S>();
        if (!found.empty()) {
            instance = found.front();
            for (std::size_t i = 1; i < found.size(); ++i) world.destroy(found[i]->objectRef());
        }
        if (!live(instance)) {
            const std::string name = S::staticClass().name;
            if (auto t = world.loadTemplate("Singleton/" + name)) {
                engine::ObjectRef made = world.instantiate(*t);
                instance = made ? made->template getComponent<S>() : nullptr;
            } else {
                world.createObject(name)->template addComponent<S>();  // its awake() registers it
            }
            // A template stored inactive has not run the creation step.
            if (Singleton* s = instance.get(); s && !s->initialised) {
                s->initialised = true;
                s->Ini();
            }
        }
        return instance.get();
    }

    // Nothing in the program changes it.
    static inline bool dontDestroyOnLoad = true;

protected:
    Singleton() = default;

    bool WillBeDestroyed() const { return willDestroy; }

    void awake() override {
        if (live(instance) && instance.get() != this) {
            willDestroy = true;
            world().destroy(objectRef());
            return;
        }
        if (!live(instance)) instance = static_cast<S*>(this);
        // Also when a search registered this copy before its creation step ran.
        if (instance.get() == this && !initialised) {
            initialised = true;
            Ini();
        }
        if (dontDestroyOnLoad) world().dontDestroyOnLoad(instance->objectRef());
    }
    virtual void Ini() {}

private:
    // A component about to be destroyed counts as absent.
    static bool live(const engine::Ref<S>& r) { return r && !r->isDestroying(); }

    static inline engine::Ref<S> instance;
    static inline std::mutex instanceLock;
    bool initialised = false;
    bool willDestroy = false;
};

}  // namespace Orvane::Common
