#pragma once
// Builds scene objects from their JSON description (scene files and templates).
//
// Object: {"name": "Bowl", "tag": "Untagged", "active": true,
//          "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//          "rect": {...layout rectangle fields...},
//          "components": [{"type": "Image", "sprite": "sprites/kitchen/bowl.svg"}, ...],
//          "children": [...]}
// or a template instance:
//   {"template": "RecipeBook", "name": "Book2", "active"/"tag"/"transform"/"rect": ...,
//    "set": {".": {"MenuBook": {"dish": 2}},
//            "Pages/Page1": {"Image": {"sprite": "sprites/book/page_dish2_1.svg"}}},
//    "children": [...objects added under the instance root, after the template's own...]}
//   `children` may also map paths inside the instance to the objects added under each:
//   {"Play/Stage": [...], "Final": [...]}.
//   `set` keys are paths inside the instance ("." is its root); each maps component types (the
//   first component of that type on the object) to fields read as in a component description:
//   only the listed fields change, and "enabled" may be among them. "active": bool beside the
//   component types shows or hides that object.
// References inside a template resolve within the template. References in a file (including those
// in an instance's `set` and `children`) are paths from the file's roots (an instance is reached
// by the name it is placed under) and are resolved after the whole file is built. Building
// creates objects and components but runs no lifecycle hook.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

class World;
class Scene;

class SceneBuilder : public LoadContext {
public:
    SceneBuilder(World& world, std::string file);
    ~SceneBuilder() override;

    // Builds one object (and its children) into `scene` as a root, or under `parent`.
    // Throws SceneFileError; the objects built so far are then destroyed by discard().
    Object& buildObject(const json& j, const std::string& jsonPath, Scene* scene, Object* parent);
    // Resolves every deferred reference; throws SceneFileError at the first that fails, or, given
    // `errors`, adds each failure's message there and resolves the rest (a data check).
    void finish(std::vector<std::string>* errors = nullptr);
    // Removes everything built (after a failure).
    void discard();
    // The objects built by top-level calls (a scene's roots, or a template's root object).
    const std::vector<Object*>& roots() const { return roots_; }
    size_t builtCount() const { return built_.size(); }

    // LoadContext
    const std::string& file() const override { return file_; }
    void defer(std::function<void()> fixup) override { fixups_.push_back(std::move(fixup)); }
    ObjectRef resolvePath(const std::string& path, const std::string& jsonPath) override;
    SpritePtr sprite(const std::string& assetPath) override;
    ClipPtr clip(const std::string& assetPath) override;

private:
    void readTransform(Object& o, const json& j, const std::string& path);
    void addComponents(Object& o, const json& j, const std::string& path);
    Object& buildInstance(const json& j, const std::string& path, Scene* scene, Object* parent, bool top);
    void applyOverrides(Object& root, const json& set, const std::string& path);
    void buildChildren(Object& parent, const json& children, const std::string& path);
    void addInstanceChildren(Object& root, const json& children, const std::string& path);
    // The object at a path inside an instance ("." is its root); throws SceneFileError.
    Object& instanceObject(Object& root, const std::string& relative, const std::string& jsonPath);
    // Fields of a component description ("type" is skipped when `typed`) or of an override.
    void readComponentFields(Component& c, const json& j, const std::string& path, bool typed);

    // The builder of the template placement that this template builder serves, if any.
    SceneBuilder* outer_ = nullptr;
    std::string templateName_;
    // "A > B": the templates placed inside one another down to this builder.
    std::string templateChain() const;
    void countNewObject(const std::string& path);

    World& world_;
    std::string file_;
    std::vector<Object*> roots_;
    std::vector<Object*> built_;
    std::vector<std::function<void()>> fixups_;
    int templateDepth_ = 0;
    int depth_ = 0;            // nesting within this file
    int outerDepth_ = 0;       // nesting of the placement this template fills
    size_t objectsBuilt_ = 0;  // by the whole load: kept by the outermost builder
};

// What one load may build: data files come from outside (mods, downloads, damaged installs), and
// a file nested too deep or templates that multiply must fail with a load error, not exhaust the
// stack or the memory.
inline constexpr int kMaxSceneNesting = 100;
inline constexpr size_t kMaxObjectsPerLoad = 100'000;

}  // namespace engine
