#pragma once
// The World: every live scene object, the loaded scenes, time, the scheduler and the engine's
// subsystems. One world is current at a time (the game's, or a test's); game code reaches it
// through World::current() or the objects it holds.
//
// A frame (step):
// (nothing at all while the app is away, see setAway)
//   1. time advances (fixed step when set, else the real elapsed time)
//   2. systems of phase Early (input: pointer events and the back key)
//   3. start() of components not yet started, then update() of every live component that has one
//      (the update list: only live components whose class overrides update(), in creation order)
//   4. delayed calls and routines that are due
//   5. systems of phase Late (tweens, ...)
//   6. end of frame: deferred destruction, then a requested scene load
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

class SceneManager;
class Scene;
class Camera;

// An engine subsystem that runs every frame (tweens, input, audio, ...).
class System {
public:
    enum class Phase { Early, Late };
    virtual ~System() = default;
    virtual Phase phase() const { return Phase::Late; }
    virtual void update(float deltaTime) = 0;
};

class World {
public:
    struct Options {
        std::string dataDir;  // the game's data folder (the app and the test kit give it); empty: the working folder
        float fixedStep = 0;  // seconds per frame; 0 = real time
        uint32_t seed = 12345;
    };

    World();
    explicit World(Options options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world: the most recently created live one, or one that is ending (while its
    // objects' hooks run); throws when there is none.
    static World& current();
    static World* currentOrNull();

    // ---- objects
    // A new active root object in the active scene (or under `parent`).
    ObjectRef createObject(std::string name, const ObjectRef& parent = {});
    // Destroys the object and its children at the end of the frame.
    void destroy(const ObjectRef& object);
    void destroy(Component& component);
    // Marks the root of the object's hierarchy to survive scene loads.
    void dontDestroyOnLoad(const ObjectRef& object);
    // An active object by name, or by "/"-separated path from a root; none when absent.
    ObjectRef find(std::string_view nameOrPath) const;
    // Active objects with this tag, in hierarchy order.
    std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;
    ObjectRef findWithTag(std::string_view tag) const;
    // Live components of class T in the loaded scenes, in hierarchy order.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const;
    template <class T>
    T* findFirst(bool includeInactive = false) const;
    // The Camera of the active object named "Main Camera" (the first in hierarchy order), or null.
    // Looked up once and kept until that object goes, is renamed or deactivated, or objects are
    // created, renamed or activated (when another one may have become the main camera).
    Camera* mainCamera();
    void invalidateMainCamera() { mainCameraKnown_ = false; }

    // Builds a template's object (and its children) under `parent`, running creation steps.
    ObjectRef instantiate(const Template& t, const ObjectRef& parent = {});
    // Copies a live object with its children, components and their reflected field values, as a
    // root of the active scene or under `parent`, keeping the original's local placement (set the
    // parent afterwards to keep the world placement instead). References that point inside the
    // copied hierarchy point into the copy; others stay. Creation steps run as for a template.
    // Throws MissingObjectError when `original` is none, std::invalid_argument when one of its
    // components cannot be made by class (no default constructor); then nothing is built.
    ObjectRef instantiate(const ObjectRef& original, const ObjectRef& parent = {});
    std::shared_ptr<const Template> loadTemplate(const std::string& path) { return assets_.loadTemplate(path); }

    // ---- frame
    void step();                 // one frame (fixed step, or real elapsed time)
    void step(float deltaTime);  // one frame of the given length
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void stepSeconds(float s);  // fixed-step frames until `s` seconds of game time have passed

    TimeState& time() { return time_; }
    Random& random() { return random_; }
    Assets& assets() { return assets_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }

    // Screen size in pixels (the backend sets it; 1920 x 1080 headless).
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 s) { screenSize_ = s; }
    // The screen's safe area: pixels at each edge taken by a notch, rounded corners or system
    // bars (the backend sets them; none by default). Corner controls keep inside them.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    Insets safeArea() const { return safeArea_; }
    void setSafeArea(Insets insets) { safeArea_ = insets; }

    // While the app is away (in the background) the world stands still: step() runs nothing and no
    // game or real time passes, so delayed calls, routines, tweens, step timers and sound positions
    // carry on from where they were when it comes back.
    void setAway(bool away);
    bool away() const { return away_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The subsystem of type S, created on first use with S(World&).
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

    // Runs fn, logging an exception as one error line "<where>: <what>"; returns false on error.
    static bool guarded(const std::string& where, const std::function<void()>& fn);
    static bool guarded(Component& c, const char* hook, const std::function<void()>& fn);

    // ---- engine internals used by Object, Component and the scene builder
    void attachComponent(Object& o, Component& c);
    // Moves on whenever an object changes parent or a component is added or freed, so that
    // answers derived from an object's ancestors can be remembered until it moves on.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() {
        ++hierarchyVersion_;
        activityChanged();
    }
    // Moves on whenever the hierarchy changes or an object's own active flag does (and when built
    // objects go live), so that Object::activeInHierarchy can be remembered until it moves on.
    uint64_t activityVersion() const { return activityVersion_; }
    void activityChanged() { ++activityVersion_; }
    void onActiveChanged(Object& o, bool nowActive);
    void onEnabledChanged(Component& c);
    Object& newObject(std::string name);
    const std::vector<Component*>& allComponents() const { return components_; }
    void forEachObject(const std::function<void(Object&)>& fn, bool includeInactive) const;
    // The creation step for components of a newly built hierarchy (scene load, instantiate).
    void activateHierarchy(Object& root);

private:
    friend class SceneManager;
    void runLifecycle(Component& c);
    void disableComponent(Component& c);
    void processDestroys();
    void tidyUpdateList();

    Options options_;
    TimeState time_;
    Random random_;
    Assets assets_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    Vec2 screenSize_{1920, 1080};
    Insets safeArea_;
    bool quitRequested_ = false;
    Ref<Object> mainCameraObject_;
    Ref<Camera> mainCamera_;
    bool mainCameraKnown_ = false;
    bool away_ = false;
    double lastRealTime_ = -1;

    std::vector<std::unique_ptr<Object>> objects_;  // owned, in creation order
    std::vector<Component*> components_;            // every component, in creation order
    std::vector<Component*> pendingStart_;
    // Live components with an update, in creation order. A component that stops being live stays
    // until the next frame's tidy (so the list never shifts under the update loop); one that comes
    // back to life out of order marks the list for sorting.
    std::vector<Component*> updates_;
    bool updatesUntidy_ = false;
    uint64_t nextOrder_ = 0;
    uint64_t hierarchyVersion_ = 1;
    uint64_t activityVersion_ = 1;
    std::vector<Object*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
};

template <class T>
std::vector<T*> World::findAll(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject(
        [&](Object& o) {
            for (T* t : o.getComponents<T>())
                if (includeInactive || o.activeInHierarchy()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* World::findFirst(bool includeInactive) const {
    auto all = findAll<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class S>
S& World::system() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    systemOrder_.push_back(s.get());
    systems_.emplace(typeid(S), std::move(s));
    return ref;
}

template <class S>
S* World::findSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

}  // namespace engine
