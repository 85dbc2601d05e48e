#pragma once
// Headless test fixture: a world built from JSON, stepped on a fixed time step, with the pointer
// driven by object path and the log captured.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/files/files.h"

namespace testkit {

// Captures log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<engine::log::Line>& lines() const { return lines_; }
    std::vector<std::string> infos() const;
    std::vector<std::string> errors() const;
    std::vector<std::string> warnings() const;
    bool has(std::string_view text) const;   // any line containing text
    int count(std::string_view text) const;  // lines containing text
    void clear() { lines_.clear(); }

private:
    int sink_;
    std::vector<engine::log::Line> lines_;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    // Writes `content` to the named file (folders made as needed) and returns its path.
    std::string file(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// Files held in memory and installed as the source of every data read while it lives, as a
// phone's app package stands in for a folder: a read that goes round the file layer misses them.
class MemoryFiles {
public:
    MemoryFiles();
    ~MemoryFiles();
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;
    // Adds or replaces a file (add before reading: the files are not locked).
    void add(const std::string& path, std::string bytes) { (*files_)[path] = std::move(bytes); }

private:
    std::shared_ptr<std::map<std::string, std::string>> files_;
};

// The game's assets in the source tree: the data folder of test worlds unless they name another.
std::string gameAssets();

class TestWorld {
public:
    // A world with every engine class registered, a fresh in-memory settings store, the data
    // folder `dataDir` and a fixed step of 1/60 s.
    explicit TestWorld(std::string dataDir = gameAssets(), float fixedStep = 1.0f / 60);
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::SceneManager& scenes() { return world_->scenes(); }
    LogCapture& log() { return log_; }

    // Adds a scene from JSON text (wrapped as {"objects": [...]} when given an array) and loads it now.
    void load(const std::string& json, const std::string& name = "Test");
    // Adds a scene source without loading it.
    void addScene(const std::string& name, const std::string& json);

    // An active object by path; fails the test when absent.
    engine::Object& obj(const std::string& path);
    template <class T>
    T& comp(const std::string& path) {
        auto* c = obj(path).getComponent<T>();
        if (!c) throw std::runtime_error("test: no such component on " + path);
        return *c;
    }

    void frames(int n = 1) { world_->stepFrames(n); }
    void seconds(float s) { world_->stepSeconds(s); }

    // The pointer, as a finger: press on the object, move over `steps` frames, release.
    void click(const std::string& path);
    void drag(const std::string& fromPath, const std::string& toPath, int steps = 8);
    void dragTo(const std::string& fromPath, engine::Vec2 toScreen, int steps = 8);
    void backKey();
    engine::Vec2 screenOf(const std::string& path);

private:
    LogCapture log_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testkit
