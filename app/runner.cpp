#include "app/runner.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/register_all.h"
#include "app/script.h"
#include "engine/adsdk/simulated_network.h"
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
    if (fs::is_directory(p, ec)) return "it is a folder";
    // A device or a FIFO takes no picture (and opening a FIFO waits for a reader).
    if (fs::exists(p, ec) && !fs::is_regular_file(p, ec)) return "it is not a regular file";
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) return "there is no folder " + dir.string();
    if (fs::exists(p, ec) ? ::access(file.c_str(), W_OK) != 0 : ::access(dir.c_str(), W_OK) != 0)
        return "it cannot be written";
    return std::nullopt;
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

// The frame loop and what it needs; made once everything it depends on has started.
class Run {
public:
    Run(const Options& o, engine::sdl::SdlPlatform& platform, engine::World& world, std::optional<Script> script)
        : o_(o), platform_(platform), world_(world) {
        if (script)
            script_.emplace(std::move(*script), world,
                            [this](const std::string& file, std::string& error) { return shoot(file, error); });
        if (o.autoplay) {
            autoplay::Options play;
            play.dish = o.dish.value_or(0);
            play.until = o.until;
            autoplay_.emplace(world, play);
        }
    }

    int loop() {
        long frame = 0;
        bool limited = o_.frames > 0 || o_.seconds > 0;
        int shotAt = o_.screenshotAt;
        // Headless with nothing else to end it, a screenshot run ends with its picture.
        bool driven = script_ || autoplay_;
        if (platform_.headless() && !limited && !driven && !o_.screenshot.empty() && shotAt == 0) shotAt = 1;
        bool listThenEnd = o_.listObjects && platform_.headless() && !limited && !driven && o_.screenshot.empty();
        if (platform_.headless() && !limited && !driven && o_.screenshot.empty() && !o_.listObjects)
            std::fprintf(stderr,
                         "cookling: headless with no --frames, --seconds, --script, --autoplay or "
                         "--screenshot: running until interrupted (Ctrl+C)\n");
        bool shot = false;
        int code = 0;

        while (true) {
            platform_.pumpEvents(world_);
            if (world_.away() && !world_.quitRequested()) {
                platform_.waitWhileAway(world_);  // in the background: no frames, no drawing
                continue;
            }
            if (script_) {
                auto state = script_->beforeFrame();
                if (state == ScriptRunner::State::Failed) {
                    code = failWith(script_->exitCode(), "script " + script_->message());
                    break;
                }
                if (state == ScriptRunner::State::Finished && !limited) break;
            }
            if (autoplay_) {
                auto state = autoplay_->beforeFrame();
                if (state == autoplay::Autoplay::State::DeadEnd || state == autoplay::Autoplay::State::Missed) {
                    // The picture of where it got stuck is the one that helps.
                    if (!o_.screenshot.empty() && !shot) {
                        std::string error;
                        shot = true;
                        if (!shoot(o_.screenshot, error))
                            failWith(1, "cannot save the screenshot " + o_.screenshot + ": " + error);
                    }
                    code = failWith(autoplay_->exitCode(), autoplay_->message());
                    break;
                }
                if (state == autoplay::Autoplay::State::Finished && !limited) break;
            }
            if (world_.quitRequested()) break;

            world_.step();
            ++frame;
            if (frame == 1 && o_.listObjects) {
                printObjects(world_);
                if (listThenEnd) break;
            }
            bool shootNow = !o_.screenshot.empty() && frame == shotAt;
            if (!platform_.headless()) draw();
            if (shootNow) {
                std::string error;
                shot = true;
                if (!shoot(o_.screenshot, error))
                    code = failWith(1, "cannot save the screenshot " + o_.screenshot + ": " + error);
            }
            platform_.present();

            if (o_.frames > 0 && frame >= o_.frames) break;
            if (o_.seconds > 0 && world_.time().unscaledTime >= o_.seconds - 1e-6) break;
            if (shootNow && platform_.headless() && !limited && !driven) break;
        }

        if (code == 0 && script_ && script_->state() == ScriptRunner::State::Running)
            code = failWith(1, "script " + script_->where() + ": the run ended before the script did");
        if (code == 0 && !o_.screenshot.empty() && !shot) {
            std::string error;
            if (shotAt > 0)
                code = failWith(1, "the run ended at frame " + std::to_string(frame) + ", before --screenshot-at " +
                                       std::to_string(shotAt));
            else if (!shoot(o_.screenshot, error))
                code = failWith(1, "cannot save the screenshot " + o_.screenshot + ": " + error);
        }
        return code;
    }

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

    const Options& o_;
    engine::sdl::SdlPlatform& platform_;
    engine::World& world_;
    std::optional<ScriptRunner> script_;
    std::optional<autoplay::Autoplay> autoplay_;
    engine::DrawList list_;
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

    std::optional<engine::adsdk::NetworkSettings> ads;
    if (!o.ads.empty()) {
        try {
            ads = engine::adsdk::NetworkSettings::readFile(o.ads);
        } catch (const engine::adsdk::SettingsError& e) {
            return failWith(2, std::string("ads ") + e.what());
        }
    }
    engine::adsdk::SimulatedNetwork::UseSettings(ads);
    Orvane::Ads::MediationHandlerBase::DebugPanel = o.adsDebug;

    registerAllClasses();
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
    engine::World world(wo);
    world.setScreenSize(platform->screenSize());
    if (platform->audio()) world.system<engine::AudioSystem>().setOutput(platform->audio());

    const auto& build = world.scenes().buildList();
    std::string scene = !o.scene.empty() ? o.scene : build.empty() ? std::string() : build.front();
    if (scene.empty()) return failWith(2, "no scenes listed in " + data + "/scenes/build.json");
    if (world.scenes().buildIndexOf(scene) < 0)
        return failWith(2, "no scene \"" + scene + "\" in the build list of " + data);
    if (!o.until.empty() && world.scenes().buildIndexOf(o.until) < 0)
        return failWith(2, "--until: no scene \"" + o.until + "\" in the build list of " + data);
    if (!world.scenes().loadSceneNow(scene)) return failWith(2, "cannot load the scene " + scene + " (see the log)");

    return Run(o, *platform, world, std::move(script)).loop();
}

}  // namespace app
