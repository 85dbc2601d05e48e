/*
 * Turns the words of the command line into an Options, or into a message and an exit code. A table
 * pairs each option's name with a function that checks the value and stores it in its field;
 * parseOptions walks the words from left to right, looks each option up and applies it, and stops
 * at the first error. Rules that involve two options are checked after the walk.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/text/number.h"

namespace app {

namespace {

// A whole number within [lo, hi], nothing else in the text.
std::optional<long long> wholeNumber(const std::string& s, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end is compared too: "60x"
    // reads as 60 but stops early and is refused. Empty text and numbers too large for long long
    // come back as an error code.
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// Seconds above 0, at least `min` and at most `max`, nothing else in the text.
std::optional<double> positiveSeconds(const std::string& s, double min, double max) {
    auto v = engine::text::parseNumber(s);
    // Zero is tested apart from min because --seconds passes a min of 0 and still has to refuse 0
    // itself.
    if (!v || *v <= 0 || *v < min || *v > max) return std::nullopt;
    return v;
}

// An error text for a bad value, or nothing when the value was taken.
using Apply = std::function<std::optional<std::string>(Options&, const std::string&)>;

// One row of the option table. The name includes its dashes; apply gets an empty string when
// takesValue is false.
struct Flag {
    const char* name;
    bool takesValue;
    Apply apply;
};

Apply text(std::string Options::*field) {
    return [field](Options& o, const std::string& v) -> std::optional<std::string> {
        // Refused because an empty string means "not given" in the closing checks of parseOptions:
        // "--until=" would otherwise look like no option.
        if (v.empty()) return "expected a non-empty value";
        o.*field = v;
        return std::nullopt;
    };
}

// A switch that takes no value.
Apply switchOn(bool Options::*field) {
    return [field](Options& o, const std::string&) -> std::optional<std::string> {
        o.*field = true;
        return std::nullopt;
    };
}

Apply count(int Options::*field) {
    return [field](Options& o, const std::string& v) -> std::optional<std::string> {
        // Starts at 1 because 0 reads as not given where parseOptions checks frames and
        // screenshotAt. The upper limit keeps the cast to int below lossless.
        auto n = wholeNumber(v, 1, std::numeric_limits<int>::max());
        if (!n) return "expected a whole number of at least 1, got \"" + v + "\"";
        o.*field = int(*n);
        return std::nullopt;
    };
}

// `range` says in words what [min, max] allows.
Apply seconds(double Options::*field, double min, double max, const char* range) {
    // Captured by copy, as the function outlives this call. For range that copies just the
    // pointer, so it has to be text that lasts as long as the table, such as a literal.
    return [=](Options& o, const std::string& v) -> std::optional<std::string> {
        auto s = positiveSeconds(v, min, max);
        // With "--fixed-dt=2" the user reads: cookling: --fixed-dt: expected seconds from 0.0001
        // to 1, got "2".
        if (!s) return std::string("expected seconds ") + range + ", got \"" + v + "\"";
        o.*field = *s;
        return std::nullopt;
    };
}

const std::vector<Flag>& flags() {
    // Built at the first call and kept, so the Flag pointer that parseOptions takes from it stays
    // valid.
    static const std::vector<Flag> all = {
        {"--headless", false, switchOn(&Options::headless)},
        {"--autoplay", false, switchOn(&Options::autoplay)},
        {"--dish", true,
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // The dish list is in the data folder: the autoplay checks the number against it.
             auto n = wholeNumber(v, 0, std::numeric_limits<int>::max());
             // 0 is a valid number here, unlike in count(), so this row has a parser of its own.
             if (!n) return "expected a dish number (0 for the first dish), got \"" + v + "\"";
             o.dish = int(*n);
             return std::nullopt;
         }},
        {"--until", true, text(&Options::until)},
        {"--quiet", false, switchOn(&Options::quiet)},
        {"--list-objects", false, switchOn(&Options::listObjects)},
        {"--check-data", false, switchOn(&Options::checkData)},
        {"--list-classes", false, switchOn(&Options::listClasses)},
        {"--scene", true, text(&Options::scene)},
        {"--frames", true, count(&Options::frames)},
        {"--seconds", true, seconds(&Options::seconds, 0, 86400, "above 0 (at most 86400)")},
        // A step far below a millisecond would stop game time from moving on: runs and waits
        // measured in seconds would never end.
        {"--fixed-dt", true, seconds(&Options::fixedDt, 0.0001, 1, "from 0.0001 to 1")},
        {"--script", true, text(&Options::script)},
        {"--screenshot", true, text(&Options::screenshot)},
        {"--screenshot-at", true, count(&Options::screenshotAt)},
        {"--log-file", true, text(&Options::logFile)},
        {"--prefs", true, text(&Options::prefs)},
        {"--cache", true, text(&Options::cache)},
        {"--data", true, text(&Options::data)},
        {"--ads", true, text(&Options::ads)},
        {"--ads-debug", false, switchOn(&Options::adsDebug)},
        {"--seed", true,
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // The upper limit does not fit a 32-bit int, so wholeNumber has to work in long long.
             auto n = wholeNumber(v, 0, std::numeric_limits<uint32_t>::max());
             if (!n) return "expected a whole number from 0 to 4294967295, got \"" + v + "\"";
             o.seed = uint32_t(*n);
             return std::nullopt;
         }},
        {"--window", true,
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // Split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
             // "720x2" for the height and is refused. Without an x both stay empty.
             auto x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : wholeNumber(v.substr(0, x), 16, 16384);
             auto h = x == std::string::npos ? std::nullopt : wholeNumber(v.substr(x + 1), 16, 16384);
             if (!w || !h) return "expected WIDTHxHEIGHT in pixels (16 to 16384 each), got \"" + v + "\"";
             o.windowWidth = int(*w);
             o.windowHeight = int(*h);
             return std::nullopt;
         }},
        {"--safe-area", true,
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             std::array<int, 4> insets{};
             size_t start = 0;
             for (size_t i = 0; i < insets.size(); ++i) {
                 // The first three numbers end at the next comma and the last takes the rest of
                 // the text. "0,40,0,20" is cut at the starts 0, 2, 5 and 7; a fifth number would
                 // stay in the last piece, as "20,5", and fail.
                 size_t end = i + 1 < insets.size() ? v.find(',', start) : v.size();
                 // A missing comma gives npos, which is tested before the cut, so "0,40" fails at
                 // its second number.
                 auto n = end == std::string::npos ? std::nullopt : wholeNumber(v.substr(start, end - start), 0, 4096);
                 if (!n) return "expected LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), got \"" + v + "\"";
                 insets[i] = int(*n);
                 start = end + 1;
             }
             o.safeArea = insets;
             return std::nullopt;
         }},
    };
    return all;
}

// Exit code 2 is the usage error of the help text. The message carries no newline: main adds one
// when the code is not 0.
Parsed fail(const std::string& message) { return {std::nullopt, 2, "cookling: " + message}; }

}  // namespace

// Written by hand beside the table in flags(): a new option needs a row there and a line here. The
// text ends in its own newline, as main adds none for exit code 0, and it must not contain a
// closing parenthesis followed by a double quote, which would end the raw string.
std::string usage() {
    return R"(usage: cookling [options]

Runs the game in a window, or without one with --headless.

  --headless           no window and no sound; a fixed time step, as fast as
                       the machine allows
  --scene NAME         start in this scene (default: the first in the build
                       list)
  --frames N           stop after N frames
  --seconds S          stop after S seconds of game time
  --fixed-dt S         every frame advances the game by S seconds, 0.0001 to 1
                       (headless default 1/60)
  --script FILE        drive the game with scripted input (see below)
  --autoplay           play the game by itself, as a child following the hints
                       would; ends back on the menu after the dish (exit 1 at
                       a dead end: 30 s without change)
  --dish N             with --autoplay: the dish to choose on the menu, by its
                       place in the data's dishes.json from 0 (default 0)
  --until SCENE        with --autoplay: end once SCENE is entered (the start
                       scene counts when it is entered again); exit 1 when the
                       dish or the run ends before
  --list-objects       after the first frame, print every object of the scene
                       with its path, active flag and components (headless
                       with nothing else to do: then exit)
  --check-data         load every scene of the build list and every template of
                       the data folder and print each fault (exit 1 if any),
                       instead of playing
  --list-classes       print every component a scene file may use, with its
                       fields (type and default) and the methods it may call
                       by name, instead of playing
  --screenshot FILE    save a PNG of a frame: the last one, or the one given
                       by --screenshot-at
  --screenshot-at N    the frame for --screenshot
  --log-file FILE      write every log line to FILE (warnings and errors
                       marked); the debug log then goes there only, not to
                       stdout (warnings and errors still reach stderr)
  --quiet              no debug log on stdout
  --prefs FILE         the settings file (default: the user's data folder)
  --cache DIR|none     keep rendered sounds and pictures in DIR between runs
                       (default: the user's cache folder); none: keep nothing
  --data DIR           the game's data folder (scenes, sprites, sounds)
  --ads FILE           the simulated ad network's settings (default:
                       ads/network.json of the data)
  --ads-debug          draw the ad mediation's debug panel (frame rate, test
                       buttons)
  --seed N             seed of the game's random numbers
  --window WxH         window size in pixels (headless: the screen size,
                       default 1920x1080)
  --safe-area L,T,R,B  simulate a notched screen: the insets in pixels that
                       corner buttons keep clear of, each at most a third of
                       its side of the screen
  --help               this text

Script commands, one a line ("#" starts a comment):
  wait SECONDS         let game time pass (at most 86400)
  wait-for PATH        let game time pass until a finger at the object would
                       touch it (it is active, on the screen and on top), at
                       most 30 s
  frames N             run N frames
  drag FROM TO         press at FROM, move to TO over several frames, release;
                       each an object path (Canvas/Table/0) or x,y in world
                       units: the origin at the screen's centre, y up, one
                       unit = 100 canvas pixels (the canvas is 1920x1080)
  click AT             press and release on an object, or at x,y in world
                       units
  key back             the device back key
  load SCENE           load a scene
  expect-log "TEXT"    a log line equal to TEXT has been written
  expect-active PATH   the object is active (expect-inactive: it exists but is
                       not)
  expect-sprite PATH SPRITE
                       the active object's image shows SPRITE
                       (sprites/dressup/hat5.svg)
  screenshot FILE      save a PNG of the current frame
  quit                 end the run

A drag or click that grabs nothing (no draggable or button at the point), or
that presses an object off the screen or under another one, writes a warning
line. Step items are renamed to their numbers when a step starts
(Canvas/Play/Stage/Items/0, ...): use --list-objects to see the live paths.

Exit codes:
  0  done
  1  the run did not get where it was asked to: a failed expectation
     (expect-log, expect-active, expect-inactive, expect-sprite on an object
     that exists, wait-for out of time), an autoplay dead end, or the run
     ending before the script did, before the --until scene or before the
     --screenshot-at frame
  2  a usage or start-up error, a malformed script line, a path that names no
     object, an unknown scene, a screenshot or log file that cannot be written
Headless, for example: cookling --headless --frames 600 --screenshot shot.png
)";
}

Parsed parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Ends the parse where it stands: "--help --bogus" prints the help, while "--bogus --help"
        // fails at its first word. Right after an option that still needs a value, the word is
        // read as that value instead.
        if (arg == "--help" || arg == "-h") return {std::nullopt, 0, usage()};
        if (arg.rfind("--", 0) != 0) return fail("unexpected argument \"" + arg + "\" (see cookling --help)");
        auto eq = arg.find('=');
        // The first equals sign splits, so "--data=a=b" gives the value "a=b". Without one, eq is
        // npos and substr returns the whole word.
        std::string name = arg.substr(0, eq);
        const Flag* flag = nullptr;
        for (const Flag& s : flags())
            if (name == s.name) flag = &s;
        if (!flag) return fail("unknown option " + name + " (see cookling --help)");
        std::string value;
        if (!flag->takesValue) {
            if (eq != std::string::npos) return fail(name + " takes no value");
        } else if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Taken as it is, dashes included, and then skipped by the loop: "--frames --quiet"
            // hands "--quiet" to count(), which refuses it.
            value = args[++i];
        } else {
            return fail(name + " needs a value");
        }
        // A repeated option runs its apply again, so a later value replaces the earlier one.
        if (auto error = flag->apply(o, value)) return fail(name + ": " + *error);
    }
    // Combinations are checked after the loop, so the order of the options does not matter. Above
    // 0 means given, since both parsers refuse 0.
    if (o.frames > 0 && o.seconds > 0) return fail("--frames and --seconds cannot both be given");
    if (o.screenshotAt > 0 && o.screenshot.empty()) return fail("--screenshot-at needs --screenshot");
    if ((o.dish || !o.until.empty()) && !o.autoplay) return fail("--dish and --until need --autoplay");
    if (o.autoplay && !o.script.empty()) return fail("--autoplay and --script cannot both be given");
    return {o, 0, ""};
}

}  // namespace app
