// The command's own behaviour: usage errors, help, start-up failures and script errors, each one
// line on stderr with its exit code.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"

using e2e::cookling;

namespace {

// Checks the exit code, that stderr holds exactly one line, and that the line begins with the
// given text. The count is an ASSERT so that errors[0] exists; it leaves just this helper, and the
// caller goes on with its next case.
void expectOneErrorLine(const e2e::Result& r, int code, const std::string& start, const std::string& what) {
    EXPECT_EQ(r.code, code) << what << "\n" << r.err;
    auto errors = e2e::lines(r.err);
    ASSERT_EQ(errors.size(), 1u) << what << "\n" << r.err;
    EXPECT_EQ(errors[0].rfind(start, 0), 0u) << what << ": " << errors[0];
}

}  // namespace

TEST(Cli, UsageAndStartUpErrors) {
    auto dir = e2e::freshDir("cli");
    std::string script = (dir / "bad.txt").string();
    e2e::writeFile(script, "frames 1\n# fine so far\njump Canvas\n");
    std::string shotScript = (dir / "shot.txt").string();
    // The screenshot comes after 600 frames, yet the case below expects the start-up error code:
    // the script's pictures are checked ahead of the run.
    e2e::writeFile(shotScript, "frames 600\nscreenshot " + (dir / "no/such/dir/s.png").string() + "\n");
    std::string ads = (dir / "ads.json").string();
    e2e::writeFile(ads, R"({"fillRate": "all"})");
    // The name has 304 characters, more than the 255 that common file systems allow, so the system
    // itself refuses it.
    const std::string longName = (dir / (std::string(300, 'x') + ".png")).string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Code 2 marks a run that could not be set up or whose output could not be written, and code 1
    // a run that ended before doing what was asked. The safe-area cases sit at the limit: 641 is
    // over 1920 / 3 = 640, and 67 is over 200 / 3 = 66.7 while the 100 beside it is exactly 300 /
    // 3 and is not the reason for the refusal.
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "ten"}, 2, "cookling: --frames: expected a whole number"},
        {{"--headless", "--nope"}, 2, "cookling: unknown option --nope"},
        {{"--headless", "--dish", "2"}, 2, "cookling: --dish and --until need --autoplay"},
        {{"--headless", "--data", (dir / "missing").string()}, 2, "cookling: no data folder at"},
        {{"--headless", "--data", e2e::kDemoData, "--scene", "Nowhere"},
         2,
         "cookling: no scene \"Nowhere\" in the build list"},
        {{"--headless", "--data", e2e::kDemoData, "--script", script},
         2,
         "cookling: script " + script + ":3: unknown command \"jump\""},
        {{"--headless", "--data", e2e::kDemoData, "--script", (dir / "none.txt").string()}, 2, "cookling: script "},
        {{"--headless", "--data", e2e::kDemoData, "--log-file", (dir / "no/such/dir/log.txt").string()},
         2,
         "cookling: cannot write the log file"},
        {{"--headless", "--data", e2e::kDemoData, "--frames", "2", "--screenshot", (dir / "s.png").string(),
          "--screenshot-at", "5"},
         1,
         "cookling: the run ended at frame 2, before --screenshot-at 5"},
        {{"--headless", "--autoplay", "--dish", "x"}, 2, "cookling: --dish: expected a dish number"},
        {{"--headless", "--autoplay", "--dish", "99", "--scene", "Home"},
         2,
         "cookling: autoplay: there is no dish 99 on the menu (dishes.json lists "},
        {{"--headless", "--data", e2e::kDemoData, "--autoplay", "--until", "Nowhere"},
         2,
         "cookling: --until: no scene \"Nowhere\" in the build list"},
        // Pictures that cannot be saved are found before the run, from the command line or a script.
        {{"--headless", "--data", e2e::kDemoData, "--frames", "600", "--screenshot",
          (dir / "no/such/dir/s.png").string()},
         2,
         "cookling: cannot write the screenshot"},
        {{"--headless", "--data", e2e::kDemoData, "--frames", "600", "--screenshot", dir.string()},
         2,
         "cookling: cannot write the screenshot " + dir.string() + ": it is a folder"},
        {{"--headless", "--data", e2e::kDemoData, "--frames", "600", "--screenshot", "/dev/null"},
         2,
         "cookling: cannot write the screenshot /dev/null: it is not a regular file"},
        {{"--headless", "--data", e2e::kDemoData, "--script", shotScript}, 2, "cookling: cannot write the screenshot"},
        {{"--headless", "--data", e2e::kDemoData, "--frames", "600", "--screenshot", longName},
         2,
         "cookling: cannot write the screenshot " + longName + ": File name too long"},
        // A file that passes the check and still takes no picture: the same failure, the same code.
        {{"--headless", "--data", e2e::kDemoData, "--frames", "2", "--screenshot", "/proc/self/mem"},
         2,
         "cookling: cannot save the screenshot /proc/self/mem: "},
        // A log that cannot be written: the run's record is lost, so the run is not a success.
        {{"--headless", "--data", e2e::kDemoData, "--frames", "600", "--prefs", ":memory:", "--log-file", "/dev/full"},
         2,
         "cookling: cannot write the log file /dev/full: No space left on device"},
        // A notch takes a corner, not a third of the screen or more.
        {{"--headless", "--data", e2e::kDemoData, "--frames", "1", "--safe-area", "641,0,0,0"},
         2,
         "cookling: --safe-area: each inset is at most a third of its side of the 1920x1080 screen, got 641,0,0,0"},
        {{"--headless", "--data", e2e::kDemoData, "--frames", "1", "--window", "300x200", "--safe-area", "100,0,0,67"},
         2,
         "cookling: --safe-area: each inset is at most a third of its side of the 300x200 screen, got 100,0,0,67"},
        // A settings file is used where it is named: its folder is never made.
        {{"--headless", "--data", e2e::kDemoData, "--frames", "2", "--prefs", (dir / "no/such/dir/p.db").string()},
         2,
         "cookling: cannot use the settings file " + (dir / "no/such/dir/p.db").string() + ": there is no folder " +
             (dir / "no/such/dir").string()},
        {{"--headless", "--data", e2e::kDemoData, "--ads", ads},
         2,
         "cookling: ads " + ads + ": fillRate: expected a number"},
    };
    for (const Case& c : cases) {
        // The runs share one folder, and each overwrites the captured output of the one before, so
        // a result has to be read before the next run. The helper puts its own --prefs first; a
        // case that names another relies on the later one winning.
        auto r = cookling(dir, c.args);
        expectOneErrorLine(r, c.code, c.message, c.message);
    }
    // Looked at after the loop because several cases name paths below this folder, and any of them
    // could have created it.
    EXPECT_FALSE(std::filesystem::exists(dir / "no")) << "no folder is made for a file that cannot be";
}

TEST(Cli, HelpListsTheOptions) {
    auto r = cookling(e2e::freshDir("help"), {"--help"});
    // Asking for help is a success and not a usage error: the text goes to stdout and stderr stays
    // empty.
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--screenshot-at N"), std::string::npos);
    EXPECT_TRUE(r.err.empty());
}

TEST(Cli, WithoutADisplayItSaysSoAndPointsToHeadless) {
    auto dir = e2e::freshDir("nodisplay");
    // Nothing to show a window on: no X11, no Wayland, no driver chosen by hand.
    e2e::Env none{{"DISPLAY", std::nullopt},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"WAYLAND_SOCKET", std::nullopt},
                  {"XDG_RUNTIME_DIR", std::nullopt},
                  {"SDL_VIDEODRIVER", std::nullopt}};
    // The run has no --headless, so it has to open a window. The frame limit keeps it short should
    // a display be found after all.
    auto r = cookling(dir, {"--data", e2e::kDemoData, "--frames", "1"}, none);
    expectOneErrorLine(r, 2, "cookling: no display to open a window on", "no display");
    // The one error line also has to name the option that gets the user going without a display.
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
    // A run that cannot start writes nothing: no settings file appears.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite"));
}

TEST(Cli, ADeadEndUnderAutoplaySavesThePictureOfWhereItGotStuck) {
    auto dir = e2e::freshDir("deadend");
    auto shot = dir / "stuck.png";
    // The demo scene has no way on: the autoplay gives up after 30 game seconds.
    auto r = cookling(dir, {"--headless", "--data", e2e::kDemoData, "--autoplay", "--screenshot", shot.string()});
    // Giving up is a failed run, code 1, but the picture asked for is still written.
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("autoplay: dead end in Demo"), std::string::npos) << r.err;
    // A missing file counts as 0 bytes, so the check fails with a number where file_size would
    // throw. The 1000 byte floor rules out an empty or barely started file.
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0u, 1000u);
}

TEST(Cli, ListObjectsPrintsTheLiveTreeWithPathsAndEnds) {
    auto dir = e2e::freshDir("list");
    auto r = cookling(dir, {"--headless", "--data", e2e::kDemoData, "--list-objects"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The newline in front pins the path to the start of a line, and the two spaces behind it end
    // the path, so a longer path such as Canvas/Button/Label would not match.
    EXPECT_NE(r.out.find("\nCanvas/Button  "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Canvas/Hidden (inactive)"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(Cli, HeadlessWithNothingToEndTheRunSaysItRunsUntilInterrupted) {
    auto dir = e2e::freshDir("forever");
    // The run goes through the shell because the cookling helper waits without a time limit and
    // would hang on a run that never ends.
    auto err = dir / "err.txt";
    // Such a run only ends when interrupted: `timeout` plays the engineer pressing Ctrl+C.
    std::string cmd = "timeout -s INT 2 " COOKLING_BINARY_DIR "/cookling --headless --data " + e2e::kDemoData +
                      " --prefs " + (dir / "p.sqlite").string() + " >/dev/null 2>" + err.string();
    // When timeout has to send the signal it reports 124 itself. A zero would mean that the run
    // ended on its own within the 2 seconds.
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_NE(e2e::readFile(err).find("running until interrupted"), std::string::npos) << e2e::readFile(err);
    // The counterpart: with a frame limit the run has an end, so the notice must not appear.
    auto limited = cookling(dir, {"--headless", "--data", e2e::kDemoData, "--frames", "2"});
    EXPECT_EQ(limited.err, "");
}

TEST(Cli, AScriptedPressThatGrabsNothingSaysWhere) {
    auto dir = e2e::freshDir("miss");
    std::string file = (dir / "s.txt").string();
    // The drag starts on an empty spot, and the click after it hits a real button.
    e2e::writeFile(file, "frames 2\ndrag 8,4 0,0\nclick Canvas/Button\n");
    auto r = cookling(dir, {"--headless", "--data", e2e::kDemoData, "--script", file});
    // A press that misses is a warning and does not fail the run.
    EXPECT_EQ(r.code, 0) << r.err;
    auto errors = e2e::lines(r.err);
    // Exactly one line, so the click that follows the missed drag must not warn as well.
    ASSERT_EQ(errors.size(), 1u) << r.err;
    // The message quotes the command as written, then gives the point with two decimals: 8,4
    // becomes 8.00,4.00.
    EXPECT_EQ(errors[0], "warning: " + file + ":2: drag 8,4 0,0: nothing to drag at 8.00,4.00");
}

TEST(Cli, ScriptFailuresNameTheirLine) {
    auto dir = e2e::freshDir("scriptfail");
    struct Case {
        std::string script;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"frames 2\nexpect-log \"Demo button pressed\"\n", 1,
         ":2: expect-log \"Demo button pressed\": no such line in the log"},
        {"frames 1\n\nclick Canvas/Nothing\n", 2, ":3: click Canvas/Nothing: no object at Canvas/Nothing"},
        {"expect-active Canvas/Hidden\n", 1, ":1: expect-active Canvas/Hidden: it is inactive"},
        // --frames cuts the script short: the expectations after it were never checked.
        {"frames 5\nexpect-active Canvas/Button\n", 1, ":1: the run ended before the script did"},
    };
    for (const Case& c : cases) {
        std::string file = (dir / "s.txt").string();
        // The same file is rewritten for each case, so the name in the message stays the same and
        // the line and reason vary.
        e2e::writeFile(file, c.script);
        std::vector<std::string> args{"--headless", "--data", e2e::kDemoData, "--script", file};
        // The case that needs a frame limit is picked by the word "ended" in its message, so a new
        // case with that word would get the limit too. Here the run stops at frame 3 while the
        // script still waits for its fifth.
        if (c.message.find("ended") != std::string::npos) args.insert(args.end(), {"--frames", "3"});
        auto r = cookling(dir, args);
        expectOneErrorLine(r, c.code, "cookling: script " + file + c.message, c.message);
    }
}

TEST(Cli, TheDebugLogGoesToStdoutOrToTheLogFileAndQuietKeepsStdoutClean) {
    auto dir = e2e::freshDir("logroute");
    std::string script = (dir / "s.txt").string();
    // The frames after the click give the run time to handle the press before the script ends.
    e2e::writeFile(script, "frames 2\nclick Canvas/Button\nframes 2\n");
    std::vector<std::string> run{"--headless", "--data", e2e::kDemoData, "--script", script};
    auto plain = cookling(dir, run);
    EXPECT_NE(plain.out.find("Demo button pressed"), std::string::npos) << plain.out;

    // Each variant starts from a copy of the same arguments, so the one option added is the only
    // difference from the plain run.
    auto quiet = run;
    quiet.push_back("--quiet");
    EXPECT_EQ(cookling(dir, quiet).out, "");

    auto toFile = run;
    std::string log = (dir / "log.txt").string();
    toFile.insert(toFile.end(), {"--log-file", log});
    // Both halves matter: stdout must be empty and the line must be in the file, or a log that was
    // simply lost would pass.
    EXPECT_EQ(cookling(dir, toFile).out, "");
    EXPECT_NE(e2e::readFile(log).find("Demo button pressed"), std::string::npos);
}

// The disk cache is a help, never a need: a cache folder that cannot be made or even examined
// costs one warning, on stderr with its level like every warning, even under --quiet, whether it
// was named or is the default one under HOME.
TEST(Cli, ACacheFolderThatCannotBeMadeLeavesTheRunWithoutACache) {
    auto dir = e2e::freshDir("cli-cache");
    // An ordinary file takes the name, so no folder can be created there or below it.
    e2e::writeFile(dir / "taken", "a file where the cache folder would go");
    const auto locked = dir / "locked";
    std::filesystem::create_directories(locked);
    // Without any permission the folder can be neither listed nor entered by an ordinary user.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const std::vector<std::string> run = {"--headless", "--data",  e2e::kDemoData, "--frames",
                                          "3",          "--quiet", "--prefs",      ":memory:"};
    struct Case {
        std::vector<std::string> args;
        e2e::Env env;
        std::string why;
        // Whether root is refused as well. Permission bits do not stop root, but a file in the way
        // or a name that is too long does.
        bool deniesRoot;
    };
    // The long name has 256 characters, one more than the usual limit of 255 for a single path
    // component.
    const std::vector<Case> cases = {
        {{"--cache", (dir / "taken").string()}, {}, "a file in its place", true},
        {{"--cache", (dir / "taken/cache").string()}, {}, "a file in the way", true},
        {{"--cache", (dir / std::string(256, 'c')).string()}, {}, "a name too long", true},
        {{},
         {{"HOME", locked.string()}, {"XDG_CACHE_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}},
         "a home the user cannot enter",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // As root the locked folder would open normally and no warning would come, so the case is
        // skipped with a note instead of failing.
        if (!c.deniesRoot && ::geteuid() == 0) {
            std::cout << "not checked as root, which enters any folder: " << c.why << "\n";
            continue;
        }
        auto args = run;
        // The case's options go behind the shared ones and behind the helper's own --cache none,
        // so a folder named here relies on the later option winning.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = cookling(dir, args, c.env);
        // The run must succeed, since only the cache is lost.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "");
        auto errors = e2e::lines(r.err);
        ASSERT_EQ(errors.size(), 1u) << r.err;
        EXPECT_EQ(errors[0].rfind("warning: disk cache: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("; running without a cache"), std::string::npos) << errors[0];
    }
    // The permissions come back before the test ends, because removing the scratch folder has to
    // open this one too.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}
