/*
 * Turns JSON descriptions into objects of a World, recursing through children and handing each
 * template placement to an inner SceneBuilder with its own roots and references. Objects are
 * linked to their parent or scene as soon as they exist, while references passed to defer() wait
 * in fixups_, since their targets may stand later in the file. A caller builds its objects first
 * and then calls finish() to resolve those references. Bad input throws through fail(), after
 * which discard() destroys what hangs from roots_.
 */
#include "engine/core/scene_builder.h"

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/field_codecs.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {

SceneBuilder::SceneBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}
SceneBuilder::~SceneBuilder() = default;

Object& SceneBuilder::buildObject(const json& j, const std::string& path, Scene* scene, Object* parent) {
    // Objects built by a top-level call are this file's roots: paths in the file start from them.
    bool top = depth_ == 0;
    // Restores the depth on exceptions too. `top` is read before the increment, so it holds just
    // for calls that come from outside the recursion.
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depthGuard{++depth_};
    if (!j.is_object()) fail(path, "an object description");
    if (outerDepth_ + depth_ > kMaxSceneNesting)
        fail(path, "objects nested at most " + std::to_string(kMaxSceneNesting) + " deep");

    // A placement has its own set of keys, so it branches off before the check below. It is not
    // counted as an object here: the inner builder counts the template's root when it builds it.
    if (j.contains("template")) return buildInstance(j, path, scene, parent, top);

    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view k = it.key();
        // An unknown key fails before anything is created, so a misspelt one is reported and not
        // silently dropped. "comment" is accepted and ignored.
        if (k != "name" && k != "tag" && k != "active" && k != "transform" && k != "rect" && k != "components" &&
            k != "children" && k != "comment")
            fail(memberPath(path, k), "one of name, tag, active, transform, rect, components, children, template");
    }
    std::string name = "Object";
    if (j.contains("name")) Codec<std::string>::read(j["name"], name, *this, path + ".name");
    // Counted before creation, so the object that would pass the limit is never made.
    countNewObject(path);
    Object& o = world_.newObject(name);
    o.staged_ = true;
    built_.push_back(&o);
    // Under a parent, the scene comes from that parent and the `scene` argument is not used; that
    // is why buildChildren() can pass null.
    if (parent) {
        o.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&o);
        o.scene_ = parent->scene_;
    } else {
        o.scene_ = scene;
        if (scene) scene->roots_.push_back(&o);
    }
    // Registered before the remaining fields are read: if one of them throws, discard() can still
    // reach this object through roots_.
    if (top) roots_.push_back(&o);
    if (j.contains("tag")) Codec<std::string>::read(j["tag"], o.tag_, *this, path + ".tag");
    if (j.contains("active")) Codec<bool>::read(j["active"], o.activeSelf_, *this, path + ".active");
    readTransform(o, j, path);
    if (j.contains("components")) addComponents(o, j["components"], path + ".components");
    if (j.contains("children")) buildChildren(o, j["children"], path + ".children");
    return o;
}

Object& SceneBuilder::buildInstance(const json& j, const std::string& path, Scene* scene, Object* parent, bool top) {
    if (!j["template"].is_string()) fail(path + ".template", "a template name");
    std::string name = j["template"].get<std::string>();
    if (!isSafeResourceName(name)) fail(path + ".template", "a template name inside the templates folder");
    // A template that places itself would recurse without end; each inner builder is one deeper
    // than its outer one, so the recursion stops here.
    if (templateDepth_ > 8) fail(path + ".template", "templates nested at most 8 deep (is one placing itself?)");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string_view k = it.key();
        if (k != "template" && k != "name" && k != "active" && k != "tag" && k != "transform" && k != "rect" &&
            k != "set" && k != "children" && k != "comment")
            fail(memberPath(path, k), "one of template, name, active, tag, transform, rect, set, children");
    }
    auto t = world_.assets().loadTemplate(name);
    if (!t)
        fail(path + ".template",
             world_.assets().templateBroken(name)
                 ? "a readable template (templates/" + name + ".json is broken, see the error before)"
                 : "an existing template (templates/" + name + ".json)");
    // References inside a template resolve within the template itself.
    SceneBuilder inner(world_, t->file);
    // These links must be set before the inner build starts, since the object count, the nesting
    // check and the template chain in error messages all depend on them.
    inner.templateDepth_ = templateDepth_ + 1;
    inner.outer_ = this;
    inner.templateName_ = name;
    // For example, a placement at depth 3 of the outermost file gives 0 + 3 - 1 = 2, and the
    // template's root, at depth 1 in its own builder, is again at 3.
    inner.outerDepth_ = outerDepth_ + depth_ - 1;  // the template's root takes this object's place
    Object* built = nullptr;
    try {
        built = &inner.buildObject(t->object, "$", scene, parent);
        // The template's references are resolved here, while its root still has the name from the
        // template file; the placement may rename it below.
        inner.finish();
    } catch (...) {
        // The inner objects are not yet in this builder's lists, so they have to be destroyed
        // here; this builder's own discard() would not find them as roots.
        inner.discard();
        throw;
    }
    // Includes objects from templates nested further in, as each inner builder has already merged
    // theirs, so builtCount() covers them all.
    built_.insert(built_.end(), inner.built_.begin(), inner.built_.end());
    if (top) roots_.push_back(built);
    // What the placement changes is read in this file's context: its references are paths from
    // this file's roots, resolved with the rest of the file.
    if (j.contains("name")) Codec<std::string>::read(j["name"], built->name_, *this, path + ".name");
    if (j.contains("tag")) Codec<std::string>::read(j["tag"], built->tag_, *this, path + ".tag");
    if (j.contains("active")) Codec<bool>::read(j["active"], built->activeSelf_, *this, path + ".active");
    readTransform(*built, j, path);
    // Applied before the placement's children are added, so the paths in "set" are looked up among
    // the template's own objects.
    if (j.contains("set")) applyOverrides(*built, j["set"], path + ".set");
    if (j.contains("children")) addInstanceChildren(*built, j["children"], path + ".children");
    return *built;
}

Object& SceneBuilder::instanceObject(Object& root, const std::string& relative, const std::string& jsonPath) {
    if (relative == ".") return root;
    Object* o = root.transform().find(relative).get();
    if (!o) fail(jsonPath, "a path to an object inside the template (\"" + relative + "\" names none)");
    return *o;
}

void SceneBuilder::addInstanceChildren(Object& root, const json& children, const std::string& path) {
    // An array goes under the instance's root. An object maps paths to arrays: {"Play/Stage":
    // [...]} adds its objects under the one found at Play/Stage, and "." again means the root.
    if (children.is_array()) return buildChildren(root, children, path);
    if (!children.is_object()) fail(path, "an array of objects, or paths inside the template with arrays of objects");
    for (auto it = children.begin(); it != children.end(); ++it) {
        const std::string relative(it.key());
        const std::string cp = path + "[\"" + relative + "\"]";
        buildChildren(instanceObject(root, relative, cp), it.value(), cp);
    }
}

void SceneBuilder::applyOverrides(Object& root, const json& set, const std::string& path) {
    if (!set.is_object()) fail(path, "an object of paths inside the template (\".\" for its root)");
    for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string relative(it.key());
        const std::string op = path + "[\"" + relative + "\"]";
        Object* target = &instanceObject(root, relative, op);
        if (!it.value().is_object()) fail(op, "an object of component types and their fields (and \"active\")");
        for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
            const std::string type(ct.key());
            const std::string cp = op + "." + type;
            // Handled before the class lookup, because this key is a flag of the object and not a
            // component type.
            if (type == "active") {
                Codec<bool>::read(ct.value(), target->activeSelf_, *this, cp);
                continue;
            }
            const ClassInfo* info = ClassDB::find(type);
            if (!info) fail(cp, "a known component class (\"" + type + "\" is not one)");
            Component* c = findComponentOf(*target, *info);
            if (!c) fail(cp, "a component of the object (\"" + target->path() + "\" has no " + type + ")");
            readComponentFields(*c, ct.value(), cp, false);
        }
    }
}

void SceneBuilder::buildChildren(Object& parent, const json& children, const std::string& path) {
    if (!children.is_array()) fail(path, "an array of objects");
    for (size_t i = 0; i < children.size(); ++i)
        buildObject(children[i], path + "[" + std::to_string(i) + "]", nullptr, &parent);
}

void SceneBuilder::readComponentFields(Component& c, const json& j, const std::string& path, bool typed) {
    if (!j.is_object()) fail(path, "an object of " + c.classInfo().name + " fields");
    if (j.contains("enabled")) Codec<bool>::read(j["enabled"], c.enabled_, *this, path + ".enabled");
    std::vector<const std::vector<FieldInfo<Component>>*> lists;
    // Gathers the field tables from the component's own class up through its bases, so inherited
    // fields can be set as well.
    for (const ClassInfo* k = &c.classInfo(); k; k = k->base) lists.push_back(&k->fields);
    // "enabled" was read above and "type" by addComponents(), so both are named here as keys that
    // are not fields. In an override "type" is not exempted.
    if (typed) readFields<Component>(lists, c, j, *this, path, {"type", "enabled"});
    else readFields<Component>(lists, c, j, *this, path, {"enabled"});
}

void SceneBuilder::countNewObject(const std::string& path) {
    // The count lives in the outermost builder, so templates that place many others add up across
    // the whole load and don't start from zero in each file.
    SceneBuilder* outermost = this;
    while (outermost->outer_) outermost = outermost->outer_;
    if (++outermost->objectsBuilt_ <= kMaxObjectsPerLoad) return;
    const std::string limit = "at most " + std::to_string(kMaxObjectsPerLoad) + " objects in one load";
    fail(path, outer_ ? limit + " (templates " + templateChain() + " build more)" : limit);
}

std::string SceneBuilder::templateChain() const {
    std::string chain;
    // Walks from the innermost builder outwards and puts each name in front: "Page", then "Book >
    // Page", then "Menu > Book > Page". The outermost builder serves no template, so the walk ends
    // before it.
    for (const SceneBuilder* b = this; b && b->outer_; b = b->outer_)
        chain = b->templateName_ + (chain.empty() ? "" : " > " + chain);
    return chain;
}

void SceneBuilder::readTransform(Object& o, const json& j, const std::string& path) {
    // Only the keys present are written. A placement that gives just a position therefore keeps
    // the rotation and scale its template set.
    if (j.contains("transform")) {
        const auto& t = j["transform"];
        std::string tp = path + ".transform";
        if (!t.is_object()) fail(tp, "an object with position, rotation, scale");
        for (auto it = t.begin(); it != t.end(); ++it) {
            const std::string_view key = it.key();
            Vec3 v;
            if (key == "position") {
                Codec<Vec3>::read(it.value(), v, *this, tp + ".position");
                o.transform_.localPosition_ = v;
            } else if (key == "rotation") {
                Codec<Vec3>::read(it.value(), v, *this, tp + ".rotation");
                o.transform_.localRotation_ = Quat::fromEuler(v);
            } else if (key == "scale") {
                // A single number scales evenly: 2 becomes (2, 2, 2).
                if (it.value().is_number()) {
                    const float s = readAs<float>(it.value(), *this, tp + ".scale");
                    v = {s, s, s};
                } else {
                    // Starts from 1, so that a component the codec leaves untouched means no
                    // scaling.
                    v = {1, 1, 1};
                    Codec<Vec3>::read(it.value(), v, *this, tp + ".scale");
                }
                o.transform_.localScale_ = v;
            } else {
                fail(memberPath(tp, key), "one of position, rotation, scale");
            }
        }
    }
    if (j.contains("rect")) {
        // The layout rectangle is the component "RectTransform"; "rect" is its short form.
        const ClassInfo* info = ClassDB::find("RectTransform");
        if (!info || !info->create) fail(path + ".rect", "a registered RectTransform class");
        // A placement may adjust a rectangle its template already created; a second component is
        // made only when the object has none.
        Component* c = findComponentOf(o, *info);
        if (!c) {
            auto made = info->create();
            // The pointer is taken before ownership moves into the object's list; the component
            // itself stays where it is.
            c = made.get();
            o.components_.push_back(std::move(made));
            world_.attachComponent(o, *c);
        }
        readComponentFields(*c, j["rect"], path + ".rect", false);
    }
}

void SceneBuilder::addComponents(Object& o, const json& list, const std::string& path) {
    if (!list.is_array()) fail(path, "an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string cp = path + "[" + std::to_string(i) + "]";
        const auto& cj = list[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            fail(cp, "a component {\"type\": \"ClassName\", ...fields}");
        std::string type = cj["type"].get<std::string>();
        const ClassInfo* info = ClassDB::find(type);
        if (!info) fail(cp + ".type", "a known component class (\"" + type + "\" is not one)");
        // A class without a create function can be found by name but not instantiated.
        if (!info->create) fail(cp + ".type", "a concrete component class (\"" + type + "\" is abstract)");
        auto made = info->create();
        Component& c = *made;
        // The object owns the component before its fields are read, so a bad field leaves nothing
        // unowned.
        o.components_.push_back(std::move(made));
        world_.attachComponent(o, c);
        readComponentFields(c, cj, cp, true);
    }
}

void SceneBuilder::finish(std::vector<std::string>* errors) {
    // Fixups may add more (a reference inside a listener argument): run until none are left.
    for (size_t i = 0; i < fixups_.size(); ++i) {
        // Moved out before the call, because running it may append to fixups_ and reallocate the
        // storage it lived in. The loop reads size() afresh on each pass, so appended entries run
        // too.
        auto f = std::move(fixups_[i]);
        if (!errors) {
            f();
            continue;
        }
        try {
            f();
        } catch (const SceneFileError& e) {
            // Only SceneFileError is collected; other exceptions leave finish() even when `errors`
            // is given.
            errors->push_back(e.what());
        }
    }
    fixups_.clear();
}

void SceneBuilder::discard() {
    // Pending references are dropped without running, since the objects they were to connect are
    // about to go.
    fixups_.clear();
    for (Object* r : roots_) world_.destroy(ObjectRef(r));
    roots_.clear();
    built_.clear();
}

ObjectRef SceneBuilder::resolvePath(const std::string& p, const std::string& jsonPath) {
    // "Canvas/Panel/Icon" looks for a root named Canvas and then for Panel/Icon below it. Without
    // a slash the whole string is the root's name.
    auto slash = p.find('/');
    std::string rootName = p.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name() != rootName) continue;
        ObjectRef found = slash == std::string::npos ? r->ref() : r->transform().find(p.substr(slash + 1));
        // Roots may share a name: if the rest of the path is not found under the first, the search
        // goes on to the next one.
        if (found) return found;
    }
    fail(jsonPath, "a path to an object in this file (\"" + p + "\" names none)");
}

SpritePtr SceneBuilder::sprite(const std::string& assetPath) { return world_.assets().sprite(assetPath); }
ClipPtr SceneBuilder::clip(const std::string& assetPath) { return world_.assets().clip(assetPath); }

}  // namespace engine
