#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"

namespace engine {

namespace {
// Live worlds in creation order; the last is the current one.
std::vector<World*>& liveWorlds() {
    // Built on first use, so a world created during static initialisation still finds the list
    // ready.
    static std::vector<World*> worlds;
    return worlds;
}

// The steady clock does not jump when the system time is changed; only differences between two
// readings mean anything.
double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

const TimeState& time() { return World::current().time(); }
Random& random() { return World::current().random(); }

World::World() : World(Options{}) {}

World::World(Options options) : options_(std::move(options)), random_(options_.seed), assets_(options_.dataDir) {
    time_.fixedStep = options_.fixedStep;
    liveWorlds().push_back(this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // Current while it ends, so that the hooks below reach this world, whatever the order in which
    // worlds end; then the most recent of the others is current again.
    std::erase(liveWorlds(), this);
    liveWorlds().push_back(this);
    // Every object goes, with its components' disable and destroy hooks, before the systems do.
    for (auto& scene : scenes_->loaded())
        for (Object* root : std::vector<Object*>(scene->roots_)) destroy(ObjectRef(root));
    // destroy() has only marked the objects; their hooks run here, while the systems and the scene
    // manager still exist.
    processDestroys();
    systems_.clear();
    systemOrder_.clear();
    scenes_.reset();
    std::erase(liveWorlds(), this);
}

World& World::current() {
    World* w = currentOrNull();
    if (!w) throw MissingObjectError("missing object: there is no engine world");
    return *w;
}

World* World::currentOrNull() { return liveWorlds().empty() ? nullptr : liveWorlds().back(); }

// ---- guarded calls ----------------------------------------------------------------------------

bool World::guarded(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log::error(where + ": " + e.what());
    } catch (...) {
        log::error(where + ": unknown exception");
    }
    return false;
}

// The text from describe() is built only after a failure, so the calls made each frame do not pay
// for it.
bool World::guarded(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log::error(c.describe() + "." + hook + ": " + e.what());
    } catch (...) {
        log::error(c.describe() + "." + hook + ": unknown exception");
    }
    return false;
}

// ---- objects ---------------------------------------------------------------------------------

Camera* World::mainCamera() {
    // A failed search is remembered too: the empty reference skips this check, and the known flag
    // keeps find() from running again until the cache is invalidated, as newObject() and
    // onActiveChanged() do.
    if (mainCameraKnown_ && !mainCameraObject_.sameSlot(ObjectRef{})) {
        // Found last time: it stays the main camera while it lives, keeps its name and is active.
        Object* o = mainCameraObject_.get();
        if (!o || o->destroying_ || o->name_ != "Main Camera" || !o->activeInHierarchy()) mainCameraKnown_ = false;
    }
    if (!mainCameraKnown_) {
        mainCameraObject_ = find("Main Camera");
        mainCamera_ = mainCameraObject_ ? mainCameraObject_->getComponent<Camera>() : nullptr;
        mainCameraKnown_ = true;
    }
    Camera* c = mainCamera_.get();
    return c && !c->isDestroying() ? c : nullptr;
}

Object& World::newObject(std::string name) {
    invalidateMainCamera();
    auto o = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& ref = *o;
    objects_.push_back(std::move(o));
    return ref;
}

ObjectRef World::createObject(std::string name, const ObjectRef& parent) {
    Object& o = newObject(std::move(name));
    // An empty or dead parent reference makes the object a root of the active scene; a child takes
    // its parent's scene instead and is not listed among the roots.
    if (Object* p = parent.get()) {
        o.transform_.parent_ = p;
        p->transform_.children_.push_back(&o);
        o.scene_ = p->scene_;
    } else {
        o.scene_ = &scenes_->activeScene();
        o.scene_->roots_.push_back(&o);
    }
    return o.ref();
}

void World::attachComponent(Object& o, Component& c) {
    c.object_ = &o;
    // The number grows with each attachment and decides the update order, also after a component
    // was disabled and enabled again.
    c.order_ = nextOrder_++;
    hierarchyChanged();
    components_.push_back(&c);
    // Components of a staged object stay silent until activateHierarchy() clears the flag and runs
    // their life cycle.
    if (!o.staged_) runLifecycle(c);
}

void World::runLifecycle(Component& c) {
    Object& o = *c.object_;
    // Safe to call repeatedly: the awoken and live flags make each stage run once per transition,
    // and an inactive object leaves its components waiting for activation.
    if (o.staged_ || c.destroying_ || !o.activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "awake", [&] { c.awake(); });
        // The awake hook may have destroyed the component or deactivated its object, so both are
        // checked again before it goes live.
        if (c.destroying_ || !o.activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) {
        // Set before the hook runs, so a nested call from onEnabled does not enable the component
        // a second time.
        c.live_ = true;
        if (c.classInfo().hasUpdate && !c.inUpdateList_) {
            c.inUpdateList_ = true;
            // Appending breaks the order when an older component comes back: with order 7 at the
            // end, adding order 3 requests a sort before the next update pass.
            if (!updates_.empty() && updates_.back()->order_ > c.order_) updatesUntidy_ = true;
            updates_.push_back(&c);
        }
        guarded(c, "onEnabled", [&] { c.onEnabled(); });
        // Disabling and enabling before the first start queues the component twice; step() checks
        // the started flag, so start still runs once.
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void World::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // The entry stays in the list because step() may be walking it by index; the live flag mutes
    // it until tidyUpdateList() takes it out.
    if (c.inUpdateList_) updatesUntidy_ = true;
    guarded(c, "onDisabled", [&] { c.onDisabled(); });
}

void World::onEnabledChanged(Component& c) {
    if (c.enabled_) runLifecycle(c);
    else disableComponent(c);
}

void World::onActiveChanged(Object& root, bool nowActive) {
    if (root.staged_) return;
    invalidateMainCamera();
    // Pre-order over the subtree; objects below an inactive child keep their state. Indices, not
    // iterators: hooks may add components or children.
    std::function<void(Object&)> visit = [&](Object& o) {
        if (!o.activeSelf_ || !o.activeInHierarchy()) return;
        for (size_t i = 0; i < o.components_.size(); ++i) runLifecycle(*o.components_[i]);
        for (size_t i = 0; i < o.transform_.children_.size(); ++i) visit(*o.transform_.children_[i]);
    };
    if (nowActive) {
        visit(root);
    } else {
        // The root itself is now inactive (or under an inactive parent): visit it regardless.
        std::function<void(Object&, bool)> off = [&](Object& o, bool isRoot) {
            // A child that is itself inactive was switched off earlier, so its subtree is left
            // alone.
            if (!isRoot && !o.activeSelf_) return;
            for (size_t i = 0; i < o.components_.size(); ++i) {
                disableComponent(*o.components_[i]);
                // Deactivating an object ends its routines, while disabling a single component
                // through onEnabledChanged() does not. Delayed calls are not cancelled here in
                // either case.
                scheduler_.stopRoutines(*o.components_[i]);
            }
            for (size_t i = 0; i < o.transform_.children_.size(); ++i) off(*o.transform_.children_[i], false);
        };
        off(root, true);
    }
}

void World::activateHierarchy(Object& root) {
    std::function<void(Object&)> unstage = [&](Object& o) {
        o.staged_ = false;
        for (Object* c : o.transform_.children_) unstage(*c);
    };
    unstage(root);
    activityChanged();  // the builder set parents and active flags directly
    if (root.activeInHierarchy()) onActiveChanged(root, true);
}

void World::destroy(const ObjectRef& ref) {
    Object* o = ref.get();
    if (!o || o->destroying_) return;
    std::function<void(Object&)> mark = [&](Object& x) {
        // Marked at once so that searches and updates skip the subtree for the rest of the frame,
        // although the memory stays until processDestroys(). Only the top object is queued;
        // destroying a child afterwards returns early because it is already marked.
        x.destroying_ = true;
        for (auto& c : x.components_) c->destroying_ = true;
        for (Object* c : x.transform_.children_) mark(*c);
    };
    mark(*o);
    pendingDestroyObjects_.push_back(o);
}

void World::destroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    pendingDestroyComponents_.push_back(&c);
}

void World::dontDestroyOnLoad(const ObjectRef& ref) {
    Object* o = ref.get();
    if (!o) return;
    // Survival applies to a whole hierarchy: calling this on a child moves its root and everything
    // below it.
    Object& root = o->transform().root();
    Scene& survivors = scenes_->survivorScene();
    if (root.scene_ == &survivors) return;
    if (root.scene_) std::erase(root.scene_->roots_, &root);
    survivors.roots_.push_back(&root);
    std::function<void(Object&)> move = [&](Object& x) {
        x.scene_ = &survivors;
        for (Object* c : x.transform_.children_) move(*c);
    };
    move(root);
}

void World::processDestroys() {
    // Hooks may destroy more: repeat until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto objects = std::exchange(pendingDestroyObjects_, {});
        auto comps = std::exchange(pendingDestroyComponents_, {});
        hierarchyChanged();
        std::unordered_set<const void*> freed;

        for (Component* c : comps) {
            // Skip components whose object is going too; they go with it.
            if (c->object_->destroying_) continue;
            disableComponent(*c);
            if (c->awoken_) guarded(*c, "onDestroyed", [&] { c->onDestroyed(); });
            freed.insert(c);
        }
        for (Object* o : objects) {
            // A child destroyed before its parent in the same frame is in both subtrees: once only.
            std::vector<Object*> subtree;
            std::function<void(Object&)> collect = [&](Object& x) {
                if (!freed.insert(&x).second) return;
                subtree.push_back(&x);
                for (Object* c : x.transform_.children_) collect(*c);
            };
            collect(*o);
            for (Object* x : subtree)
                for (auto& c : x->components_) disableComponent(*c);
            for (Object* x : subtree)
                for (auto& c : x->components_)
                    if (c->awoken_) guarded(*c, "onDestroyed", [&] { c->onDestroyed(); });
            for (Object* x : subtree)
                for (auto& c : x->components_) freed.insert(c.get());
        }
        std::erase_if(components_, [&](Component* c) { return freed.count(c) > 0; });
        std::erase_if(pendingStart_, [&](Component* c) { return freed.count(c) > 0; });
        std::erase_if(updates_, [&](Component* c) { return freed.count(c) > 0; });
        for (Component* c : comps) {
            if (!freed.count(c)) continue;
            auto& list = c->object_->components_;
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // One pass over each list that loses members: erasing one by one is quadratic when a whole
        // scene of roots goes at once.
        std::unordered_set<std::vector<Object*>*> lists;
        for (Object* o : objects) {
            if (Object* p = o->transform_.parent_) lists.insert(&p->transform_.children_);
            else if (o->scene_) lists.insert(&o->scene_->roots_);
        }
        for (std::vector<Object*>* list : lists) std::erase_if(*list, [&](Object* x) { return freed.count(x) > 0; });
        std::erase_if(objects_, [&](const std::unique_ptr<Object>& p) { return freed.count(p.get()) > 0; });
    }
}

ObjectRef World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (auto& scene : scenes_->loaded())
            for (Object* r : scene->roots_)
                if (r->name_ == rootName && !r->destroying_ && r->activeSelf_) {
                    ObjectRef found = r->transform_.find(nameOrPath.substr(slash + 1));
                    if (found && found->activeInHierarchy()) return found;
                }
        return {};
    }
    ObjectRef result;
    forEachObject(
        [&](Object& o) {
            if (!result && o.name_ == nameOrPath) result = o.ref();
        },
        false);
    return result;
}

std::vector<ObjectRef> World::findAllWithTag(std::string_view tag) const {
    std::vector<ObjectRef> out;
    forEachObject(
        [&](Object& o) {
            if (o.tag_ == tag) out.push_back(o.ref());
        },
        false);
    return out;
}

ObjectRef World::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? ObjectRef{} : all.front();
}

void World::forEachObject(const std::function<void(Object&)>& fn, bool includeInactive) const {
    std::function<void(Object&)> visit = [&](Object& o) {
        // Skipping an object skips its subtree, so without inactive objects the callback sees just
        // those active in the hierarchy. Indices are used below because the callback may add
        // children or roots.
        if (o.destroying_ || o.staged_ || (!includeInactive && !o.activeSelf_)) return;
        fn(o);
        for (size_t i = 0; i < o.transform_.children_.size(); ++i) visit(*o.transform_.children_[i]);
    };
    for (auto& scene : scenes_->loaded())
        for (size_t i = 0; i < scene->roots_.size(); ++i) visit(*scene->roots_[i]);
}

ObjectRef World::instantiate(const Template& t, const ObjectRef& parent) {
    SceneBuilder builder(*this, t.file);
    try {
        Object* p = parent.get();
        Scene* scene = p ? nullptr : &scenes_->activeScene();
        Object& o = builder.buildObject(t.object, "$", scene, p);
        builder.finish();
        activateHierarchy(o);
        return o.ref();
    } catch (const SceneFileError& e) {
        // Only scene file errors become a log line and an empty reference, after the partial build
        // is discarded; other exceptions reach the caller.
        log::error(std::string("template ") + t.path + ": " + e.what());
        builder.discard();
        return {};
    }
}

void World::tidyUpdateList() {
    std::erase_if(updates_, [](Component* c) {
        if (c->live_) return false;
        // Cleared so that enabling the component later adds it to the list again.
        c->inUpdateList_ = false;
        return true;
    });
    std::sort(updates_.begin(), updates_.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    updatesUntidy_ = false;
}

// ---- frame -----------------------------------------------------------------------------------

void World::setAway(bool away) {
    away_ = away;
    lastRealTime_ = -1;  // the time spent away is not a frame
}

void World::step() {
    if (away_) return;
    if (time_.fixedStep > 0) return step(time_.fixedStep);
    double now = realSeconds();
    // A negative last time means there is no previous frame, at start or after being away, so a
    // nominal sixtieth of a second is used.
    float dt = lastRealTime_ < 0 ? 1.0f / 60 : static_cast<float>(now - lastRealTime_);
    lastRealTime_ = now;
    step(std::clamp(dt, 0.0f, 0.1f));  // a stall must not make the game jump
}

void World::stepSeconds(float s) {
    float dt = time_.fixedStep > 0 ? time_.fixedStep : 1.0f / 60;
    // Rounds up to whole frames, with a small allowance for float error: at 60 frames per second,
    // 0.05 s gives 3 steps and not 4, while 0.04 s (2.4 frames) also gives 3.
    int n = static_cast<int>(std::ceil(s / dt - 1e-4f));
    for (int i = 0; i < n; ++i) step(dt);
}

void World::step(float dt) {
    if (away_) return;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    for (System* s : systemOrder_)
        if (s->phase() == System::Phase::Early) s->update(time_.deltaTime);

    // Starts first, for every component that became live before this frame.
    auto starts = std::exchange(pendingStart_, {});
    for (Component* c : starts) {
        if (c->started_ || !c->live_ || c->destroying_) continue;
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
    }
    if (updatesUntidy_) tidyUpdateList();
    // Components lie apart on the heap: in a list too long for the caches nearest the core,
    // asking for one a few ahead hides the wait for memory that it would otherwise spend on each.
    // A short list is there already and the asking only costs (measured: a frame of 500 small
    // components is 4 % slower with it, a step over 1,000 buttons 7 % faster).
    constexpr size_t kAhead = 32, kLongList = 1000;
    const bool longList = updates_.size() >= kLongList;
    // Indices, not iterators: updates may bring more components to life (they join at the end).
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (longList && i + kAhead < updates_.size()) {
            const char* ahead = reinterpret_cast<const char*>(updates_[i + kAhead]);
            for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
        }
        Component* c = updates_[i];
        if (c->live_ && c->started_ && !c->destroying_) guarded(*c, "update", [&] { c->update(); });
    }

    scheduler_.run(time_);

    for (size_t i = 0; i < systemOrder_.size(); ++i)
        if (systemOrder_[i]->phase() == System::Phase::Late) systemOrder_[i]->update(time_.deltaTime);

    processDestroys();
    scenes_->applyPending();
    processDestroys();
}

}  // namespace engine
