#pragma once
// Scenes: JSON files listed in build order by scenes/build.json in the data folder. Loading by name
// or build index takes effect after the current frame; single loads replace every object not marked
// to survive loads, additive loads add to them. Asynchronous loads build the scene over several
// frames and report real progress. A scene file that cannot be read logs one error line naming the
// file, the JSON path and what was expected, and the current scene stays.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class World;
class JsonDocument;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<Object*>& roots() const { return roots_; }

private:
    friend class World;
    friend class SceneManager;
    friend class Transform;
    friend class SceneBuilder;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<Object*> roots_;
};

enum class LoadMode { Single, Additive };

// Handle of an asynchronous load.
class AsyncOperation {
public:
    float progress() const { return progress_; }  // 0..1, 1 when done
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // When false, the load stops at 0.9 until it is set true (then activates).
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // The build list (read from scenes/build.json on first use; tests may set it).
    void setBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList();
    int buildIndexOf(std::string_view name);
    // A scene given as JSON text instead of a file (tests, tools).
    void addSceneSource(const std::string& name, std::string jsonText);

    void loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    void loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    // Loads at once, inside the current frame (start-up, tests); returns false on failure.
    bool loadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);

    Scene& activeScene();
    std::string activeSceneName() { return activeScene().name(); }
    int activeSceneIndex() { return activeScene().buildIndex(); }
    int sceneCount() const;  // loaded scenes, not counting the survivors' scene
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return scenes_; }
    Scene& survivorScene();

    // Called by the world: async steps every frame, requested loads at the end of a frame.
    void advanceAsync();
    void applyPending();
    // Number of build units an async load does per frame (objects or sprites); tests lower it.
    int unitsPerFrame = 64;

private:
    struct Request;
    std::optional<JsonDocument> readSource(const std::string& name, std::string& file, std::string& error);
    bool beginRequest(Request& r, std::string& error);
    bool finishLoad(Request& r);
    void unloadForSingle();

    World& world_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    std::map<std::string, std::string, std::less<>> sources_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the survivors' scene
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<Request>> requests_;
};

}  // namespace engine
