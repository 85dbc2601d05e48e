/*
 * Builds what engine tests run on: a world made from JSON scenes, simulated pointer and key input,
 * a log recorder, a temporary folder and files held in memory. A test loads a scene, finds objects
 * by path and sends input; each press, move and release is followed by a frame so the world can
 * process it before the next. The log console, the file source and the preferences store are set
 * globally rather than per object, so helpers alive at the same time affect one another. Failed
 * lookups and loads throw std::runtime_error, which ends the test at that point.
 */
#include "tests/testkit/testkit.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "adsdk/ad_view.h"
#include "engine/input/input_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/setup/register_engine.h"

namespace testkit {

namespace {

// Files from a map; their size is not told, as some package streams cannot.
class MapSource final : public engine::files::Source {
public:
    // Shares the map instead of copying it, so files added after installation are found too.
    explicit MapSource(std::shared_ptr<const std::map<std::string, std::string>> files) : files_(std::move(files)) {}
    // Paths must match a key exactly, and folders are not known: for "a/b.txt", asking about "a"
    // gives Missing.
    engine::files::Kind kind(const std::string& path) const override {
        return files_->count(path) ? engine::files::Kind::File : engine::files::Kind::Missing;
    }
    std::unique_ptr<engine::files::Reader> open(const std::string& path) const override {
        auto it = files_->find(path);
        if (it == files_->end()) return nullptr;
        struct Reader final : engine::files::Reader {
            // A view into the map's own string, so that entry must not be replaced while a reader
            // is open on it.
            std::string_view rest;
            std::optional<size_t> read(char* into, size_t n) override {
                // Reads may be short, and the end is reported as 0, not as nullopt. Five bytes
                // read four at a time give 4, 1, then 0.
                n = std::min(n, rest.size());
                rest.copy(into, n);
                rest.remove_prefix(n);
                return n;
            }
            std::optional<uint64_t> size() override { return std::nullopt; }
        };
        auto r = std::make_unique<Reader>();
        r->rest = it->second;
        return r;
    }

private:
    std::shared_ptr<const std::map<std::string, std::string>> files_;
};

}  // namespace

MemoryFiles::MemoryFiles() : files_(std::make_shared<std::map<std::string, std::string>>()) {
    engine::files::install(std::make_shared<MapSource>(files_));
}

// The source installed before this one is not remembered, so a nested instance does not bring the
// outer one back.
MemoryFiles::~MemoryFiles() { engine::files::install(nullptr); }

TempDir::TempDir() {
    // The process id keeps parallel test processes apart, and the serial keeps folders within one
    // process apart; it is atomic so that threads cannot draw the same number.
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("cookling-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name, const std::string& content) const {
    const std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

LogCapture::LogCapture() {
    engine::log::setConsole(false);
    // The sink holds `this`, so it must be removed before lines_ is destroyed; the destructor body
    // does so.
    sink_ = engine::log::addSink([this](const engine::log::Line& l) { lines_.push_back(l); });
}

LogCapture::~LogCapture() { engine::log::removeSink(sink_); }

std::vector<std::string> LogCapture::infos() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == engine::log::Level::Info) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == engine::log::Level::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::warnings() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == engine::log::Level::Warning) out.push_back(l.text);
    return out;
}

bool LogCapture::has(std::string_view text) const { return count(text) > 0; }

// Counts a line once however often the text occurs in it. An empty text matches every line.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

std::string gameAssets() { return COOKLING_ASSETS_DIR; }

TestWorld::TestWorld(std::string dataDir, float fixedStep) {
    engine::registerEngineClasses();
    adsdk::registerAdsdkClasses();
    // A new store for each world keeps settings saved by one test from reaching the next.
    engine::PlayerPrefs::use(engine::PrefsStore::inMemory());
    engine::World::Options o;
    o.dataDir = std::move(dataDir);
    o.fixedStep = fixedStep;
    world_ = std::make_unique<engine::World>(o);
}

// world_ is declared after log_ and so is destroyed first; lines logged during its shutdown still
// have a live recorder.
TestWorld::~TestWorld() = default;

void TestWorld::addScene(const std::string& name, const std::string& json) {
    std::string text = json;
    auto first = text.find_first_not_of(" \t\r\n");
    // Only a leading bracket triggers the wrapping: [{"name": "A"}] becomes {"objects": [{"name":
    // "A"}]}. Other text, blank text included, is passed on unchanged.
    if (first != std::string::npos && text[first] == '[') text = "{\"objects\": " + text + "}";
    world_->scenes().addSceneSource(name, text);
}

void TestWorld::load(const std::string& json, const std::string& name) {
    addScene(name, json);
    if (!world_->scenes().loadSceneNow(name)) throw std::runtime_error("test: scene " + name + " failed to load");
}

engine::Object& TestWorld::obj(const std::string& path) {
    engine::ObjectRef o = world_->find(path);
    if (!o) throw std::runtime_error("test: no active object at " + path);
    return *o;
}

engine::Vec2 TestWorld::screenOf(const std::string& path) {
    return world_->system<engine::InputSystem>().screenPointOf(obj(path));
}

// Press and release fall in separate frames, so the world sees the pointer held down for one step.
void TestWorld::click(const std::string& path) {
    auto& in = world_->system<engine::InputSystem>();
    engine::Vec2 p = screenOf(path);
    in.pointerDown(p);
    frames(1);
    in.pointerUp(p);
    frames(1);
}

void TestWorld::dragTo(const std::string& fromPath, engine::Vec2 to, int steps) {
    auto& in = world_->system<engine::InputSystem>();
    engine::Vec2 from = screenOf(fromPath);
    in.pointerDown(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t runs 0.25, 0.5, 0.75, 1, so the last move already lands on the target
        // before the release. With 0 steps the loop is skipped and the pointer is released at the
        // target without moving.
        float t = float(i) / float(steps);
        in.pointerMove(from + (to - from) * t);
        frames(1);
    }
    in.pointerUp(to);
    frames(1);
}

void TestWorld::drag(const std::string& fromPath, const std::string& toPath, int steps) {
    // The target's position is taken once, before the press; a target that moves during the drag
    // is not followed.
    dragTo(fromPath, screenOf(toPath), steps);
}

void TestWorld::backKey() {
    world_->system<engine::InputSystem>().backKey();
    frames(1);
}

}  // namespace testkit
