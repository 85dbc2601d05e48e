// World::instantiate of a live object: the copy is built staged, its fields are copied with the
// references remapped, and then it is created like a freshly loaded hierarchy.
#include <stdexcept>
#include <unordered_map>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Answers, while fields are copied, which copy stands for an original. World::instantiate fills
// both tables as it builds, and runs the deferred calls once every field has been copied.
class CopyMap : public CloneContext {
public:
    Object* map(Object* o) const override { return lookup(objects, o); }
    Component* map(Component* c) const override { return lookup(components, c); }
    void defer(std::function<void()> fn) override { deferred.push_back(std::move(fn)); }

    std::unordered_map<Object*, Object*> objects;
    std::unordered_map<Component*, Component*> components;
    std::vector<std::function<void()>> deferred;

private:
    template <class T>
    static T* lookup(const std::unordered_map<T*, T*>& m, T* p) {
        // A pointer without an entry comes back unchanged, so a reference to something outside the
        // copied hierarchy keeps its target.
        auto it = m.find(p);
        return it == m.end() ? p : it->second;
    }
};

}  // namespace

ObjectRef World::instantiate(const ObjectRef& originalRef, const ObjectRef& parentRef) {
    Object& original = *originalRef;
    // The originals first, pre-order with their parent's index: the copy may be placed inside the
    // original, and must not copy itself.
    struct Source {
        Object* object;
        int parent;  // index in `sources`, -1 for the original itself
    };
    std::vector<Source> sources;
    std::function<void(Object&, int)> collect = [&](Object& o, int parent) {
        int index = static_cast<int>(sources.size());
        sources.push_back({&o, parent});
        for (Object* c : o.transform_.children_)
            if (!c->destroying_) collect(*c, index);
    };
    collect(original, -1);
    // Checked before the first newObject, so the throw leaves the world as it was.
    for (const Source& s : sources)
        for (auto& c : s.object->components_)
            if (!c->destroying_ && !c->classInfo().create)
                throw std::invalid_argument("instantiate: " + c->describe() +
                                            " cannot be copied (no default constructor)");

    CopyMap map;
    std::vector<Object*> copies;
    std::vector<std::pair<Component*, Component*>> componentPairs;
    for (const Source& s : sources) {
        Object& from = *s.object;
        Object& o = newObject(from.name_);
        // While staged, attachComponent does not run the lifecycle; otherwise awake would run
        // before the fields are copied.
        o.staged_ = true;
        o.tag_ = from.tag_;
        o.activeSelf_ = from.activeSelf_;
        o.transform_.localPosition_ = from.transform_.localPosition_;
        o.transform_.localRotation_ = from.transform_.localRotation_;
        o.transform_.localScale_ = from.transform_.localScale_;
        // Pre-order puts a parent's copy in the list before its children need it: for A with
        // children B and C the parent indices are -1, 0, 0, so B and C both go under copies[0].
        Object* under = s.parent >= 0 ? copies[s.parent] : parentRef.get();
        if (under) {
            o.transform_.parent_ = under;
            under->transform_.children_.push_back(&o);
            o.scene_ = under->scene_;
        } else {
            o.scene_ = &scenes_->activeScene();
            o.scene_->roots_.push_back(&o);
        }
        copies.push_back(&o);
        map.objects[&from] = &o;
        for (auto& c : from.components_) {
            if (c->destroying_) continue;
            auto made = c->classInfo().create();
            Component& copy = *made;
            copy.enabled_ = c->enabled_;
            o.components_.push_back(std::move(made));
            attachComponent(o, copy);
            map.components[c.get()] = &copy;
            componentPairs.emplace_back(c.get(), &copy);
        }
    }
    // A separate pass after the build, because a field may refer to an object or component that
    // comes later in the hierarchy. Following base copies the inherited fields too.
    for (auto [from, to] : componentPairs)
        for (const ClassInfo* k = &from->classInfo(); k; k = k->base)
            for (auto& f : k->fields) f.copy(*from, *to, map);
    for (auto& fn : map.deferred) fn();

    Object& root = *copies.front();
    // Clears staged throughout the copy, then runs awake and onEnabled where active; start waits
    // for the next step. A hook that destroys the root only marks it until the end of the frame,
    // so root can still be used below.
    activateHierarchy(root);
    return root.ref();
}

}  // namespace engine
