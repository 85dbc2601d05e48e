#include "engine/core/scene_manager.h"

#include <deque>
#include <optional>

#include "engine/core/assets.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/world.h"
#include "engine/files/files.h"

namespace engine {

// One requested load. Asynchronous ones are built a few objects per frame.
struct SceneManager::Request {
    std::string name;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<AsyncOperation> op;  // null for a direct load
    // Progress of the build.
    bool started = false;
    std::string file;
    std::optional<JsonDocument> doc;  // the scene file, read while its objects are built
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneBuilder> builder;
    struct Pending {
        const json* j;
        std::string path;
    };
    std::deque<Pending> queue;  // top-level objects still to build
    size_t total = 0;           // objects to build, counted for asynchronous loads
    size_t done = 0;
    std::string error;  // an asynchronous load that failed, reported by finishLoad
};

namespace {
// Objects described under `j`, for progress; a loop rather than recursion, as the file may be
// nested arbitrarily deep (the builder rejects that later with a load error).
size_t countObjects(const json& j) {
    size_t n = 0;
    std::vector<const json*> open{&j};
    while (!open.empty()) {
        const json* o = open.back();
        open.pop_back();
        ++n;
        if (o->is_object() && o->contains("children") && (*o)["children"].is_array())
            for (const auto& c : (*o)["children"]) open.push_back(&c);
    }
    return n;
}
}  // namespace

// The survivors' scene must go in first. The second, unnamed scene is there so that activeScene()
// has something to return before any load.
SceneManager::SceneManager(World& world) : world_(world) {
    auto survivors = std::make_unique<Scene>();
    survivors->name_ = "DontDestroyOnLoad";
    scenes_.push_back(std::move(survivors));
    auto initial = std::make_unique<Scene>();
    active_ = initial.get();
    scenes_.push_back(std::move(initial));
}

SceneManager::~SceneManager() = default;

void SceneManager::setBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
    // Marks the list as read, so a later buildList() does not add the file's names to it.
    buildListRead_ = true;
}

const std::vector<std::string>& SceneManager::buildList() {
    if (!buildListRead_) {
        buildListRead_ = true;
        std::string file = world_.assets().fullPath("scenes/build.json");
        std::string error;
        std::optional<std::string> text;
        if (files::exists(file) && !(text = readDataFile(file, error))) log::error(error);
        if (text) {
            try {
                const JsonDocument doc(*text);
                const json& j = *doc;
                if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
                    throw SceneFileError(file, "$.scenes", "an array of scene names");
                for (size_t i = 0; i < j["scenes"].size(); ++i) {
                    const auto& s = j["scenes"][i];
                    if (!s.is_string() || !isSafeResourceName(s.get<std::string>()))
                        throw SceneFileError(file, "$.scenes[" + std::to_string(i) + "]",
                                             "a scene name inside the scenes folder");
                    buildList_.push_back(s.get<std::string>());
                }
            } catch (const SceneFileError& e) {
                log::error(e.what());
            } catch (const json::exception& e) {
                log::error(file + ": $: expected valid JSON (" + e.what() + ")");
            }
        }
    }
    return buildList_;
}

// Gives the first match when a name is listed twice, and -1 when it is not listed. The first call
// may read the build file.
int SceneManager::buildIndexOf(std::string_view name) {
    auto& list = buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::addSceneSource(const std::string& name, std::string jsonText) {
    sources_[name] = std::move(jsonText);
    // The lookup reads the build file first if needed, so a new name lands after the file's
    // entries and their indexes do not shift.
    if (buildIndexOf(name) < 0) buildList_.push_back(name);
}

Scene& SceneManager::activeScene() { return *active_; }

Scene& SceneManager::survivorScene() { return *scenes_.front(); }

// Leaves out the survivors' scene.
int SceneManager::sceneCount() const { return static_cast<int>(scenes_.size()) - 1; }

// Nothing is loaded yet: the current scene stays until applyPending() reaches the request, so code
// may call this from inside that scene.
void SceneManager::loadScene(std::string_view name, LoadMode mode) {
    auto r = std::make_unique<Request>();
    r->name = std::string(name);
    r->mode = mode;
    requests_.push_back(std::move(r));
}

void SceneManager::loadScene(int index, LoadMode mode) {
    auto& list = buildList();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        log::error("load scene: build index " + std::to_string(index) + " is not in the build list");
        return;
    }
    loadScene(list[index], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name, LoadMode mode) {
    auto r = std::make_unique<Request>();
    r->name = std::string(name);
    r->mode = mode;
    r->op = std::make_shared<AsyncOperation>();
    // The caller shares the operation with the request, to follow its progress and to hold back
    // activation.
    auto op = r->op;
    requests_.push_back(std::move(r));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int index, LoadMode mode) {
    auto& list = buildList();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        log::error("load scene: build index " + std::to_string(index) + " is not in the build list");
        // A bad index still returns an operation, already done and carrying the error, so the
        // caller need not handle null.
        auto op = std::make_shared<AsyncOperation>();
        op->done_ = true;
        op->error_ = "build index out of range";
        return op;
    }
    return loadSceneAsync(list[index], mode);
}

// Runs at once, ahead of anything queued. In Single mode the objects of the current scenes are
// destroyed before this returns, possibly including the one whose code called it.
bool SceneManager::loadSceneNow(std::string_view name, LoadMode mode) {
    Request r;
    r.name = std::string(name);
    r.mode = mode;
    bool ok = finishLoad(r);
    return ok;
}

std::optional<JsonDocument> SceneManager::readSource(const std::string& name, std::string& file, std::string& error) {
    if (buildIndexOf(name) < 0) {
        error = "scene \"" + name + "\" is not in the build list";
        return std::nullopt;
    }
    std::optional<std::string> read;
    std::string_view text;
    if (auto it = sources_.find(name); it != sources_.end()) {
        file = name + " (source)";
        text = it->second;
    } else {
        file = world_.assets().fullPath("scenes/" + name + ".json");
        if (!(read = readDataFile(file, error))) return std::nullopt;
        text = *read;
    }
    std::optional<JsonDocument> doc;
    try {
        doc.emplace(text);
    } catch (const json::exception& e) {
        error = file + ": $: expected valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    const json& root = **doc;
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        error = file + ": $.objects: expected an array of objects";
        return std::nullopt;
    }
    return doc;
}

// Reads the scene file and queues its top-level objects for building; false (with the error) when
// the file cannot be read.
bool SceneManager::beginRequest(Request& r, std::string& error) {
    r.doc = readSource(r.name, r.file, error);
    if (!r.doc) return false;
    r.started = true;
    r.scene = std::make_unique<Scene>();
    r.scene->name_ = r.name;
    r.scene->buildIndex_ = buildIndexOf(r.name);
    r.builder = std::make_unique<SceneBuilder>(world_, r.file);
    const json& objects = (*r.doc)->at("objects");
    for (size_t i = 0; i < objects.size(); ++i) {
        r.queue.push_back({&objects[i], "$.objects[" + std::to_string(i) + "]"});
        if (r.op) r.total += countObjects(objects[i]);  // for progress; a second walk of a large file
    }
    return true;
}

// Builds whatever is left of the request and swaps it in. Returns false (with one error line)
// when the scene cannot be built; the current scenes then stay as they were.
bool SceneManager::finishLoad(Request& r) {
    std::string error;
    // Always returns false, so each failing step can report and leave in one statement. The
    // builder is null when the file could not be read, and then there is nothing to undo.
    auto failWith = [&](const std::string& message) {
        log::error("load scene \"" + r.name + "\": " + message);
        if (r.builder) {
            r.builder->discard();
            world_.processDestroys();  // now, while the half-built scene still exists
        }
        if (r.op) {
            r.op->error_ = message;
            r.op->done_ = true;
            r.op->progress_ = 1;
        }
        return false;
    };
    // Comes before the started check: a failed asynchronous read leaves `started` false, and the
    // file would be read a second time.
    if (!r.error.empty()) return failWith(r.error);
    if (!r.started && !beginRequest(r, error)) return failWith(error);
    try {
        // A direct load builds everything here; an asynchronous one has normally emptied the queue
        // already.
        while (!r.queue.empty()) {
            auto next = r.queue.front();
            r.queue.pop_front();
            r.builder->buildObject(*next.j, next.path, r.scene.get(), nullptr);
        }
        // Only after the last root, because a reference may point to any object in the file.
        r.builder->finish();
    } catch (const SceneFileError& e) {
        return failWith(e.what());
    }

    // Nothing that can still fail with a load error follows, so the old scenes can go now.
    if (r.mode == LoadMode::Single) unloadForSingle();
    Scene* scene = r.scene.get();
    scenes_.push_back(std::move(r.scene));
    // An additive load keeps the current active scene.
    if (r.mode == LoadMode::Single || active_ == nullptr) active_ = scene;
    // Creation steps in file order; the roots list may change while they run.
    for (Object* root : std::vector<Object*>(scene->roots_)) world_.activateHierarchy(*root);
    if (r.op) {
        r.op->progress_ = 1;
        // Set after activation, so whoever waits for the operation finds the scene's objects
        // already activated.
        r.op->done_ = true;
    }
    return true;
}

void SceneManager::unloadForSingle() {
    // Everything not marked to survive goes now, with its disable and destroy hooks.
    for (size_t i = 1; i < scenes_.size(); ++i)
        for (Object* root : std::vector<Object*>(scenes_[i]->roots_)) world_.destroy(ObjectRef(root));
    // Must run before the erase, because the objects still hold pointers to their scenes.
    world_.processDestroys();
    scenes_.erase(scenes_.begin() + 1, scenes_.end());
    // activeScene() dereferences this pointer, so the caller has to set a new scene right away.
    active_ = nullptr;
}

void SceneManager::advanceAsync() {
    if (requests_.empty()) return;
    Request& r = *requests_.front();
    if (!r.op) return;
    if (!r.error.empty()) return;
    if (!r.started) {
        if (beginRequest(r, r.error)) r.op->progress_ = 0.05f;
        // A request that was just begun has built nothing yet; its objects start with the next
        // call.
        return;  // reading the file was this frame's work; finishLoad reports a failure
    }
    int budget = unitsPerFrame;
    try {
        // A top-level object is built whole, so a frame can exceed its budget: with 10 units left,
        // an object that makes 50 is still built, and then the loop stops.
        while (budget > 0 && !r.queue.empty()) {
            auto next = r.queue.front();
            r.queue.pop_front();
            size_t before = r.builder->builtCount();
            r.builder->buildObject(*next.j, next.path, r.scene.get(), nullptr);
            size_t made = r.builder->builtCount() - before;
            r.done += made;
            budget -= static_cast<int>(made);
        }
    } catch (const SceneFileError& e) {
        // The rest is dropped, since the scene is discarded as a whole.
        r.queue.clear();
        r.error = e.what();  // finishLoad reports it
        return;
    }
    // A scene without objects counts as completely built, which also avoids dividing by zero.
    float built = r.total ? float(r.done) / float(r.total) : 1.0f;
    // Reading the file accounts for the first 0.05; with half of the objects built this gives 0.05
    // + 0.85 * 0.5 = 0.475.
    r.op->progress_ = 0.05f + 0.85f * built;
}

void SceneManager::applyPending() {
    while (!requests_.empty()) {
        Request& r = *requests_.front();
        if (r.op) {
            advanceAsync();  // this frame's share of the work
            bool failed = !r.error.empty() || !r.started;
            // The request stays at the front and continues next frame.
            if (!failed && !r.queue.empty()) return;
            // Fully built but held back by the caller: it waits at 0.9, and so do all requests
            // behind it. A failed load is not held back.
            if (!failed && !r.op->allowSceneActivation) {
                r.op->progress_ = 0.9f;
                return;
            }
            // Built, or failed: finishLoad reports the error.
        }
        // Taken out of the queue first, because hooks run by finishLoad() may request further
        // loads. The loop picks those up in this same call.
        auto req = std::move(requests_.front());
        requests_.erase(requests_.begin());
        finishLoad(*req);
    }
}

}  // namespace engine
