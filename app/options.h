#pragma once
// The cookling command line.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene;   // empty: build index 0
    int frames = 0;      // > 0: stop after this many frames
    double seconds = 0;  // > 0: stop once this much game time has passed
    double fixedDt = 0;  // > 0: seconds per frame; headless runs default to 1/60
    std::string script;
    bool autoplay = false;
    std::optional<int> dish;   // --autoplay: the dish chosen on the menu (0 when not given)
    std::string until;         // --autoplay: stop once this scene is entered
    bool listObjects = false;  // print the object tree after the first frame
    bool checkData = false;    // check the data folder instead of playing (authoring.h)
    bool listClasses = false;  // print the components a scene file may use, then exit
    std::string screenshot;
    int screenshotAt = 0;  // frame of the screenshot; 0: the run's last frame
    std::string logFile;
    bool quiet = false;     // no debug log lines on stdout
    std::string prefs;      // empty: the default settings file
    std::string cache;      // the disk cache's folder; empty: the platform's; "none": no cache
    std::string data;       // empty: the game's own data folder
    std::string ads;        // empty: the data folder's ad network settings
    bool adsDebug = false;  // draw the mediation components' debug panel
    std::optional<uint32_t> seed;
    int windowWidth = 0, windowHeight = 0;
    std::array<int, 4> safeArea{};  // --safe-area: left, top, right, bottom insets in pixels
};

// What the command line asks for: options to run with, or an exit (help text or an error line).
struct Parsed {
    std::optional<Options> options;
    int exitCode = 0;
    std::string message;  // for stdout when exitCode is 0 (help), else one line for stderr
};

// args: the arguments after the program name. Both "--frames 10" and "--frames=10" work.
Parsed parseOptions(const std::vector<std::string>& args);

std::string usage();

}  // namespace app
