// The command line: what each argument list runs with, or the exit code and one-line message.
#include <gtest/gtest.h>

#include "app/options.h"

using app::parseOptions;

// One long list sets many options at once and mixes the two ways of giving a value, "--frames=30"
// and "--scene" followed by "Demo".
TEST(Options, GoodArgumentListsGiveTheirValues) {
    auto p = parseOptions({"--headless",  "--scene",     "Demo",         "--frames=30", "--fixed-dt",      "0.02",
                           "--script",    "s.txt",       "--screenshot", "a.png",       "--screenshot-at", "5",
                           "--log-file",  "log.txt",     "--prefs",      "p.db",        "--cache",         "none",
                           "--data",      "assets/demo", "--seed",       "4294967295",  "--window",        "1440x1080",
                           "--safe-area", "88,0,44,21"});
    // The options are dereferenced next, so a refused list must stop the test here, with the
    // parser's message as the reason.
    ASSERT_TRUE(p.options) << p.message;
    const app::Options& o = *p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_EQ(o.frames, 30);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.screenshotAt, 5);
    EXPECT_EQ(o.logFile, "log.txt");
    EXPECT_EQ(o.prefs, "p.db");
    EXPECT_EQ(o.cache, "none");
    EXPECT_EQ(o.data, "assets/demo");
    // The largest value --seed accepts, 2 to the power 32 minus 1; it would not fit a signed
    // 32-bit integer.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.windowWidth, 1440);
    EXPECT_EQ(o.windowHeight, 1080);
    // The order is left, top, right, bottom. The extra parentheses keep the macro from taking the
    // commas inside the braces as further arguments.
    EXPECT_EQ(o.safeArea, (std::array<int, 4>{88, 0, 44, 21}));

    // An empty list is valid and runs with the defaults, so options must be present even though
    // nothing was asked for.
    auto none = parseOptions({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_FALSE(none.options->seed);

    // --seconds needs a list of its own because it cannot be given together with the --frames of
    // the first list.
    auto seconds = parseOptions({"--seconds", "2.5", "--autoplay"});
    ASSERT_TRUE(seconds.options);
    EXPECT_DOUBLE_EQ(seconds.options->seconds, 2.5);
    EXPECT_TRUE(seconds.options->autoplay);
    EXPECT_FALSE(seconds.options->dish);
}

TEST(Options, HelpGoesToStdoutWithExitZero) {
    for (const char* flag : {"--help", "-h"}) {
        // Help stands between a good option and an unknown one, and still wins: --bogus is not
        // reported.
        auto p = parseOptions({"--headless", flag, "--bogus"});
        EXPECT_FALSE(p.options);
        // Help leaves options empty just as an error does, so the exit code is what tells them
        // apart: 0 here, 2 for a bad list.
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_NE(p.message.find("usage: cookling"), std::string::npos);
        EXPECT_NE(p.message.find("expect-log"), std::string::npos);  // the script commands are listed
    }
    // It reads in an 80-column terminal.
    size_t start = 0;
    const std::string help = app::usage();
    // end is the index of the line break, so end - start is the line's length without it, and
    // start then moves one past it. For "ab" and "cd", each ended by a break, the pairs are 0 to 2
    // and 3 to 5, both of length 2.
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
}

TEST(Options, BadArgumentListsExitTwoWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Numbers must be read to their last character: "3.5", "0.01s" and "1280x" are refused, not
    // cut down to the part that reads well. "4294967296" is one past the largest seed, and "nan"
    // is refused although it parses as a floating-point number. In the last two rows each option
    // is good by itself and the combination is at fault. An unknown option is named without its
    // value, so "--bogus=1" gives the same message as "--bogus".
    const Case cases[] = {
        {{"--bogus"}, "cookling: unknown option --bogus (see cookling --help)"},
        {{"--bogus=1"}, "cookling: unknown option --bogus (see cookling --help)"},
        {{"Demo"}, "cookling: unexpected argument \"Demo\" (see cookling --help)"},
        {{"--frames"}, "cookling: --frames needs a value"},
        {{"--headless=yes"}, "cookling: --headless takes no value"},
        {{"--frames", "ten"}, "cookling: --frames: expected a whole number of at least 1, got \"ten\""},
        {{"--frames", "0"}, "cookling: --frames: expected a whole number of at least 1, got \"0\""},
        {{"--frames", "-3"}, "cookling: --frames: expected a whole number of at least 1, got \"-3\""},
        {{"--frames", "3.5"}, "cookling: --frames: expected a whole number of at least 1, got \"3.5\""},
        {{"--frames", "99999999999"}, "cookling: --frames: expected a whole number of at least 1, got \"99999999999\""},
        {{"--seconds", "0"}, "cookling: --seconds: expected seconds above 0 (at most 86400), got \"0\""},
        {{"--seconds", "nan"}, "cookling: --seconds: expected seconds above 0 (at most 86400), got \"nan\""},
        {{"--fixed-dt", "2"}, "cookling: --fixed-dt: expected seconds from 0.0001 to 1, got \"2\""},
        {{"--fixed-dt", "0.01s"}, "cookling: --fixed-dt: expected seconds from 0.0001 to 1, got \"0.01s\""},
        // Game time would not move on: a run of --seconds or a scripted wait would never end.
        {{"--fixed-dt", "1e-30"}, "cookling: --fixed-dt: expected seconds from 0.0001 to 1, got \"1e-30\""},
        {{"--seed", "-1"}, "cookling: --seed: expected a whole number from 0 to 4294967295, got \"-1\""},
        {{"--seed", "4294967296"},
         "cookling: --seed: expected a whole number from 0 to 4294967295, got \"4294967296\""},
        {{"--window", "1280"}, "cookling: --window: expected WIDTHxHEIGHT in pixels (16 to 16384 each), got \"1280\""},
        {{"--window", "1280x"},
         "cookling: --window: expected WIDTHxHEIGHT in pixels (16 to 16384 each), got \"1280x\""},
        {{"--window", "8x8"}, "cookling: --window: expected WIDTHxHEIGHT in pixels (16 to 16384 each), got \"8x8\""},
        {{"--safe-area", "10,10,10"},
         "cookling: --safe-area: expected LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), got \"10,10,10\""},
        {{"--safe-area", "10,-1,10,10"},
         "cookling: --safe-area: expected LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), got \"10,-1,10,10\""},
        {{"--safe-area", "1,2,3,4,5"},
         "cookling: --safe-area: expected LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), got \"1,2,3,4,5\""},
        {{"--scene", ""}, "cookling: --scene: expected a non-empty value"},
        {{"--frames", "5", "--seconds", "1"}, "cookling: --frames and --seconds cannot both be given"},
        {{"--screenshot-at", "3"}, "cookling: --screenshot-at needs --screenshot"},
    };
    for (const Case& c : cases) {
        auto p = parseOptions(c.args);
        EXPECT_FALSE(p.options) << c.message;
        EXPECT_EQ(p.exitCode, 2) << c.message;
        // The whole text is compared, so rewording a message in the parser means changing this
        // table too.
        EXPECT_EQ(p.message, c.message);
        // The message has just been compared with the table, so this mainly holds the table's own
        // texts to one line.
        EXPECT_EQ(p.message.find('\n'), std::string::npos) << c.message;
    }
}
