#include "app/runner.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "adsdk/simulated_network.h"
#include "app/authoring.h"
#include "app/browser.h"
#include "app/register_all.h"
#include "app/script.h"
#include "engine/audio/audio_output.h"
#include "engine/backend/sdl/sdl_files.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/files/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_draw.h"
#include "game/autoplay/autoplay.h"
#include "orvane/ads/mediation_handler.h"

namespace app {

namespace {

int failWith(int code, const std::string& message) {
    std::fprintf(stderr, "cookling: %s\n", message.c_str());
    return code;
}

// Why `file` cannot be written, or nothing when it can: checked before the run so a long run does
// not end on a picture it cannot save. Creates nothing.
std::optional<std::string> unwritable(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(file);
    const fs::file_status status = fs::status(p, ec);
    // A name too long, or a folder on the way that cannot be entered.
    if (ec && status.type() != fs::file_type::not_found) return ec.message();
    if (fs::is_directory(status)) return "it is a folder";
    // A device or a FIFO takes no picture (and opening a FIFO waits for a reader).
    if (fs::exists(status) && !fs::is_regular_file(status)) return "it is not a regular file";
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) return "there is no folder " + dir.string();
    if (fs::exists(status) ? ::access(file.c_str(), W_OK) != 0 : ::access(dir.c_str(), W_OK) != 0)
        return "it cannot be written";
    return std::nullopt;
}

// A notch takes a corner of the screen, not most of it: each inset is at most a third of its
// side, or the corner buttons would land in the middle, over the step.
bool insetsFit(const std::array<int, 4>& insets, engine::Vec2 screen) {
    auto fits = [](int inset, float side) { return 3.0f * float(inset) <= side; };
    return fits(insets[0], screen.x) && fits(insets[2], screen.x) && fits(insets[1], screen.y) &&
           fits(insets[3], screen.y);
}

// Whether the folder holds scenes (inside an app package folders cannot be seen, only the files
// in them: there the build list shows it).
bool hasScenes(const std::string& folder) {
    namespace files = engine::files;
    return files::kind(folder + "/scenes") == files::Kind::Folder || files::exists(folder + "/scenes/build.json");
}

// The game's own data, found from where the executable is, so a built or installed game can be
// moved: PREFIX/share/cookling beside PREFIX/bin/cookling once installed, else the build folder's
// "data" link to the source tree's assets. Empty when neither is there.
std::string ownDataFolder() {
    namespace fs = std::filesystem;
    fs::path exe = engine::sdl::executableFolder();
    std::error_code ec;
    for (const fs::path& p : {exe / ".." / "share" / "cookling", exe / "data"})
        if (hasScenes(p.string())) return fs::weakly_canonical(p, ec).string();
    return {};
}

// Every object of the loaded scenes, one a line: path, "(inactive)" when not active in the
// hierarchy, and its components.
void printObjects(engine::World& world) {
    world.forEachObject(
        [](engine::Object& o) {
            std::string line = o.path();
            if (!o.activeInHierarchy()) line += " (inactive)";
            std::string sep = "  ";
            for (const auto& c : o.components()) {
                line += sep + c->classInfo().name;
                sep = ", ";
            }
            std::printf("%s\n", line.c_str());
        },
        true);
    std::fflush(stdout);
}

// The frame loop and what it needs; made once everything it depends on has started. A run is
// one frame step called over and over: in a `while` on the desktop, by the browser's display
// refresh on the web (which cannot block in a loop of its own).
class Run {
public:
    Run(const Options& o, std::unique_ptr<engine::sdl::SdlPlatform> platform, std::unique_ptr<engine::World> world,
        std::optional<Script> script)
        : o_(o), platformOwned_(std::move(platform)), worldOwned_(std::move(world)) {
        if (script)
            script_.emplace(std::move(*script), world_,
                            [this](const std::string& file, std::string& error) { return shoot(file, error); });
        if (o.autoplay) {
            autoplay::Options play;
            play.dish = o.dish.value_or(0);
            play.until = o.until;
            autoplay_.emplace(world_, play);
        }
        limited_ = o_.frames > 0 || o_.seconds > 0;
        shotAt_ = o_.screenshotAt;
        // Headless with nothing else to end it, a screenshot run ends with its picture.
        driven_ = script_ || autoplay_;
        const bool open = platform_.headless() && !limited_ && !driven_;
        if (open && !o_.screenshot.empty() && shotAt_ == 0) shotAt_ = 1;
        listThenEnd_ = o_.listObjects && open && o_.screenshot.empty();
        if (open && o_.screenshot.empty() && !o_.listObjects)
            std::fprintf(stderr,
                         "cookling: headless with no --frames, --seconds, --script, --autoplay or "
                         "--screenshot: running until interrupted (Ctrl+C)\n");
    }

    // The whole run on this thread; returns the exit code.
    int loop() {
        while (frame()) {
            if (world_.away() && !world_.quitRequested())
                platform_.waitWhileAway(world_);  // in the background: no frames, no drawing
        }
        return finish();
    }

    // One frame: events, the script or the autoplay, the world's step, drawing and presenting.
    // False once the run is over (then finish() gives the exit code).
    bool frame() {
        // A run whose log is lost has nothing to show for itself: it ends at once.
        if (!engine::log::fileError().empty()) return false;
        platform_.pumpEvents(world_);
        if (world_.away() && !world_.quitRequested()) return true;
        if (script_) {
            auto state = script_->beforeFrame();
            if (state == ScriptRunner::State::Failed) {
                code_ = failWith(script_->exitCode(), "script " + script_->message());
                return false;
            }
            if (state == ScriptRunner::State::Finished && !limited_) return false;
        }
        if (autoplay_) {
            auto state = autoplay_->beforeFrame();
            if (autoplay_->exitCode() != 0) {
                code_ = autoplayFailed();
                return false;
            }
            if (state == autoplay::Autoplay::State::Finished && !limited_) return false;
        }
        if (world_.quitRequested()) return false;

        world_.step();
        ++frames_;
        if (frames_ == 1 && o_.listObjects) {
            printObjects(world_);
            if (listThenEnd_) return false;
        }
        bool shootNow = !o_.screenshot.empty() && frames_ == shotAt_;
        if (!platform_.headless()) draw();
        if (shootNow && (code_ = saveScreenshot()) != 0) return false;
        platform_.present();

        if (o_.frames > 0 && frames_ >= o_.frames) return false;
        if (o_.seconds > 0 && world_.time().unscaledTime >= o_.seconds - 1e-6) return false;
        if (shootNow && platform_.headless() && !limited_ && !driven_) return false;
        return true;
    }

    // The exit code of a run that is over, after the checks that only its end can make.
    int finish() {
        if (auto why = engine::log::fileError(); !why.empty())
            return code_ = failWith(2, "cannot write the log file " + o_.logFile + ": " + why);
        if (code_ == 0 && script_ && script_->state() == ScriptRunner::State::Running)
            code_ = failWith(1, "script " + script_->where() + ": the run ended before the script did");
        // Cut short by --frames or --seconds before the scene it was to reach.
        if (code_ == 0 && autoplay_ && autoplay_->stop() == autoplay::Autoplay::State::Missed) code_ = autoplayFailed();
        if (code_ == 0 && !o_.screenshot.empty() && !shot_)
            code_ = shotAt_ > 0 ? failWith(1, "the run ended at frame " + std::to_string(frames_) +
                                                  ", before --screenshot-at " + std::to_string(shotAt_))
                                : saveScreenshot();
        return code_;
    }

    engine::World& world() { return world_; }
    engine::sdl::SdlPlatform& platform() { return platform_; }

private:
    void draw() {
        engine::buildDrawList(world_, list_);
        platform_.draw(list_);
    }

    // Draws the world as it is now and saves the picture.
    bool shoot(const std::string& file, std::string& error) {
        draw();
        return platform_.saveScreenshot(file, error);
    }

    // Saves --screenshot: 0, or 2 for a file that cannot be written after all (the check before
    // the run cannot foresee everything: a full disk, a file that takes no bytes).
    int saveScreenshot() {
        std::string error;
        shot_ = true;
        if (shoot(o_.screenshot, error)) return 0;
        return failWith(2, "cannot save the screenshot " + o_.screenshot + ": " + error);
    }

    // The autoplay's dead end or miss, with the picture of where it stopped (the one that helps);
    // the exit code is the autoplay's.
    int autoplayFailed() {
        if (!o_.screenshot.empty() && !shot_) saveScreenshot();
        return failWith(autoplay_->exitCode(), autoplay_->message());
    }

    // The run keeps what it plays with: on the web it outlives the call that made it.
    const Options o_;
    std::unique_ptr<engine::sdl::SdlPlatform> platformOwned_;
    std::unique_ptr<engine::World> worldOwned_;
    engine::sdl::SdlPlatform& platform_ = *platformOwned_;
    engine::World& world_ = *worldOwned_;
    std::optional<ScriptRunner> script_;
    std::optional<autoplay::Autoplay> autoplay_;
    engine::DrawList list_;

    bool limited_ = false;  // --frames or --seconds ends the run
    bool driven_ = false;   // a script or the autoplay plays
    bool listThenEnd_ = false;
    int shotAt_ = 0;
    long frames_ = 0;
    bool shot_ = false;
    int code_ = 0;
};

// The pictures a run is asked to save: --screenshot and the script's screenshot commands.
std::vector<std::string> screenshotFiles(const Options& o, const std::optional<Script>& script) {
    std::vector<std::string> files;
    if (!o.screenshot.empty()) files.push_back(o.screenshot);
    if (script)
        for (const auto& c : script->commands)
            if (c.kind == ScriptCommand::Kind::Screenshot) files.push_back(c.arg);
    return files;
}

}  // namespace

int run(const Options& o) {
    // The log file first, so that it holds every line of the run.
    if (!o.logFile.empty() && !engine::log::setFile(o.logFile))
        return failWith(2, "cannot write the log file " + o.logFile);
    // The debug log goes to stdout, or to the log file only; --quiet keeps stdout clean.
    engine::log::setConsoleInfo(o.logFile.empty() && !o.quiet);
    // Every read of game data from here on goes through SDL (on a phone: from the app package).
    engine::files::install(std::make_shared<engine::sdl::SdlFileSource>());
    std::string data = o.data.empty() ? ownDataFolder() : o.data;
    if (data.empty())
        return failWith(2, "no data folder beside " + engine::sdl::executableFolder() +
                               " (share/cookling or data); give one with --data");
    if (engine::files::kind(data) != engine::files::Kind::Folder && !hasScenes(data))
        return failWith(2, "no data folder at " + data);
    std::optional<Script> script;
    if (!o.script.empty()) {
        try {
            script = loadScript(o.script);
        } catch (const ScriptError& e) {
            return failWith(2, std::string("script ") + e.what());
        }
    }
    // A script's expect-log looks back over the whole run; nothing else needs the old lines.
    engine::log::keepHistory(script.has_value());

    for (const std::string& file : screenshotFiles(o, script))
        if (auto why = unwritable(file)) return failWith(2, "cannot write the screenshot " + file + ": " + *why);
    // A settings file named here is used where it is: only the default place's folder is made.
    if (!o.prefs.empty() && o.prefs != ":memory:") {
        const std::filesystem::path folder = std::filesystem::path(o.prefs).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return failWith(2, "cannot use the settings file " + o.prefs + ": there is no folder " + folder.string());
    }

    std::optional<adsdk::NetworkSettings> ads;
    if (!o.ads.empty()) {
        try {
            ads = adsdk::NetworkSettings::readFile(o.ads);
        } catch (const adsdk::SettingsError& e) {
            return failWith(2, std::string("ads ") + e.what());
        }
    }
    adsdk::SimulatedNetwork::UseSettings(ads);
    Orvane::Ads::MediationHandlerBase::DebugPanel = o.adsDebug;

    registerAllClasses();
    // The authors' tools run instead of the game (authoring.h).
    if (o.listClasses) return listClasses();
    if (o.checkData) return checkData(data);
    engine::sdl::SdlPlatform::Options po;
    po.headless = o.headless;
    po.audio = !o.headless;  // nobody listens to a headless run: no device, and no clip is rendered
    po.width = o.windowWidth;
    po.height = o.windowHeight;
    po.safeArea = {float(o.safeArea[0]), float(o.safeArea[1]), float(o.safeArea[2]), float(o.safeArea[3])};
    po.fontFile = engine::sdl::TextCache::defaultFontFile(data);
    std::unique_ptr<engine::sdl::SdlPlatform> platform;
    try {
        platform = std::make_unique<engine::sdl::SdlPlatform>(po);
    } catch (const engine::sdl::NoDisplayError& e) {
        return failWith(2, std::string(e.what()) + "; run it with --headless (see cookling --help)");
    } catch (const engine::sdl::PlatformError& e) {
        return failWith(2, e.what());
    }
    const engine::Vec2 screen = platform->screenSize();
    if (!insetsFit(o.safeArea, screen))
        return failWith(2, "--safe-area: each inset is at most a third of its side of the " +
                               std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " screen, got " +
                               std::to_string(o.safeArea[0]) + "," + std::to_string(o.safeArea[1]) + "," +
                               std::to_string(o.safeArea[2]) + "," + std::to_string(o.safeArea[3]));
    // Only once the run can start: a run that cannot leaves no settings or cache behind.
    auto cache = std::make_shared<engine::DiskCache>(o.cache == "none" ? std::string()
                                                     : o.cache.empty() ? engine::sdl::cacheFolder()
                                                                       : o.cache);
    cache->trim();
    engine::DiskCache::use(std::move(cache));
    engine::PlayerPrefs::use(
        engine::PrefsStore::open(o.prefs.empty() ? engine::settingsFileIn(engine::sdl::appDataFolder()) : o.prefs));

    engine::World::Options wo;
    wo.dataDir = data;
    wo.fixedStep = float(o.fixedDt > 0 ? o.fixedDt : o.headless ? 1.0 / 60 : 0.0);
    if (o.seed) wo.seed = *o.seed;
    auto worldOwned = std::make_unique<engine::World>(wo);
    engine::World& world = *worldOwned;
    world.setScreenSize(screen);
    if (platform->audio()) world.system<engine::AudioSystem>().setOutput(platform->audio());

    const auto& build = world.scenes().buildList();
    std::string scene = !o.scene.empty() ? o.scene : build.empty() ? std::string() : build.front();
    if (scene.empty()) return failWith(2, "no scenes listed in " + data + "/scenes/build.json");
    if (world.scenes().buildIndexOf(scene) < 0)
        return failWith(2, "no scene \"" + scene + "\" in the build list of " + data);
    if (!o.until.empty() && world.scenes().buildIndexOf(o.until) < 0)
        return failWith(2, "--until: no scene \"" + o.until + "\" in the build list of " + data);
    if (!world.scenes().loadSceneNow(scene)) return failWith(2, "cannot load the scene " + scene + " (see the log)");

    auto session = std::make_shared<Run>(o, std::move(platform), std::move(worldOwned), std::move(script));
#ifdef __EMSCRIPTEN__
    // The page's display refresh calls the frame step from now on; this call returns at once.
    browser::play(
        session->platform(), session->world(), [session] { return session->frame(); },
        [session] { return session->finish(); });
    return 0;
#else
    return session->loop();
#endif
}

}  // namespace app
