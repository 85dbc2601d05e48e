// Script files: what each line parses to, and errors that name the file and line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/script.h"
#include "tests/testkit/testkit.h"

using app::parseScript;
using app::ScriptCommand;
using K = app::ScriptCommand::Kind;

// The numbered expectations below follow the script's order, so inserting a line into the literal
// shifts both the indices and the line numbers after it.
TEST(ScriptParse, EveryCommandAndItsArguments) {
    auto s = parseScript(R"(# a comment line

wait 0.5
frames 3   # trailing comment
drag Canvas/Item Canvas/Plate
drag 1.5,-2 "Canvas/Play Button"
click Canvas/Button
key back
load Menu
expect-log "Said \"hi\" # not a comment"
expect-active Canvas/Button
expect-inactive Canvas/Hidden
screenshot out.png
quit
)",
                         "demo.txt");
    // The literal has 14 lines; the comment and the blank line give no command, which leaves 12.
    // Stopping here on a wrong count keeps the indexing below in range.
    ASSERT_EQ(s.commands.size(), 12u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, K::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].kind, K::Frames);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].from.path, "Canvas/Item");
    EXPECT_EQ(c[2].to.path, "Canvas/Plate");
    EXPECT_TRUE(c[3].from.path.empty());  // a point in world units
    EXPECT_FLOAT_EQ(c[3].from.world.x, 1.5f);
    EXPECT_FLOAT_EQ(c[3].from.world.y, -2.0f);
    EXPECT_EQ(c[3].to.path, "Canvas/Play Button");
    EXPECT_EQ(c[4].kind, K::Click);
    EXPECT_EQ(c[4].arg, "Canvas/Button");
    EXPECT_EQ(c[5].kind, K::KeyBack);
    EXPECT_EQ(c[6].arg, "Menu");
    EXPECT_EQ(c[7].kind, K::ExpectLog);
    // Inside quotes a backslash escapes a quote and # is plain text, so neither ends the argument
    // early.
    EXPECT_EQ(c[7].arg, "Said \"hi\" # not a comment");
    EXPECT_EQ(c[8].kind, K::ExpectActive);
    EXPECT_EQ(c[9].kind, K::ExpectInactive);
    EXPECT_EQ(c[10].arg, "out.png");
    EXPECT_EQ(c[11].kind, K::Quit);
    EXPECT_EQ(c[11].line, 14);
    // The source is the line as written, trailing comment included, although the parsed frame
    // count ignores it.
    EXPECT_EQ(c[1].source, "frames 3   # trailing comment");
}

// Editors on some systems start a UTF-8 file with a byte-order mark: it is no part of the text.
TEST(ScriptParse, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The mark is a literal of its own because a hex escape takes every hex digit that follows:
    // joined to "frames", the last escape would swallow the f.
    auto s = parseScript(
        "\xEF\xBB\xBF"
        "frames 2\r\nquit\r\n",
        "bom.txt");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, K::Frames);
    // Neither the mark nor the carriage return of the CRLF ending is left in the source text.
    EXPECT_EQ(s.commands[0].source, "frames 2");
    EXPECT_EQ(s.commands[1].line, 2);
}

TEST(ScriptParse, ErrorsNameTheFileAndLine) {
    // The line is a std::string, not a C string, because one case holds a zero byte and needs its
    // length given explicitly.
    struct Case {
        std::string line;
        const char* message;
    };
    // The numeric cases sit outside the accepted ranges: 61 is just past the 60 second limit of
    // hold, while wait goes up to 86400.
    const Case cases[] = {
        {"jump Canvas", "unknown command \"jump\""},
        // Raw bytes are shown escaped and the closing quote stays.
        {std::string("\xff\xfe\0", 3), "unknown command \"\\xff\\xfe\\x00\""},
        {"\"click\" Canvas", "unknown command \"click\""},
        {"wait", "wait takes SECONDS"},
        {"wait soon", "wait: expected seconds from 0 to 86400, got \"soon\""},
        {"wait -1", "wait: expected seconds from 0 to 86400, got \"-1\""},
        {"wait 1e9", "wait: expected seconds from 0 to 86400, got \"1e9\""},
        {"frames 2.5", "frames: expected a whole number of at least 1, got \"2.5\""},
        {"frames 0", "frames: expected a whole number of at least 1, got \"0\""},
        {"drag Canvas/Item", "drag takes FROM TO"},
        {"drag 1e300,0 0,0", "drag: expected x,y within 10000 world units of the centre, got \"1e300,0\""},
        {"drag 0,0 0,-20000", "drag: expected x,y within 10000 world units of the centre, got \"0,-20000\""},
        {"click", "click takes PATH or X,Y"},
        {"click a b", "click takes PATH or X,Y"},
        {"click \"\"", "click: expected PATH or X,Y, got \"\""},
        {"click 0,1e300", "click: expected x,y within 10000 world units of the centre, got \"0,1e300\""},
        {"hold Canvas/Key", "hold takes PATH|X,Y SECONDS"},
        {"hold Canvas/Key soon", "hold: expected seconds from 0 to 60, got \"soon\""},
        {"hold 0,0 61", "hold: expected seconds from 0 to 60, got \"61\""},
        {"key home", "key: the only key is \"back\", got \"home\""},
        {"expect-log Hello", "expect-log: the text must be in double quotes"},
        {"expect-log \"Hello", "unterminated quote"},
        {"quit now", "quit takes nothing"},
    };
    for (const Case& c : cases) {
        // The bad line comes third, after a command and a blank line, so the expected number also
        // proves that blank lines are counted.
        std::string text = "frames 1\n\n" + c.line + "\nquit\n";
        try {
            parseScript(text, "bug.txt");
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.line;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(e.line(), 3) << c.line;
            EXPECT_EQ(std::string(e.what()), std::string("bug.txt:3: ") + c.message);
        }
    }
}

TEST(ScriptLoad, OnlyARegularFileOfReasonableSizeIsAScript) {
    namespace fs = std::filesystem;
    const testkit::TempDir folder;
    const fs::path& dir = folder.path();
    const std::string fifo = (dir / "fifo").string(), big = (dir / "big.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit: 1048576 - 5 characters plus the 6 of "\nquit\n" make 1048577. The
    // unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(big) << std::string((1 << 20) - 5, '#') << "\nquit\n";
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {"/nonexistent/script.txt", "cannot be read"},
        {dir.string(), "is a folder, not a script file"},
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},  // reading it would wait for a writer forever
        {big, "is larger than 1 MiB, too large for a script"},
    };
    for (const Case& c : cases) {
        try {
            app::loadScript(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.path + ":0: " + c.message);
        }
    }
}

TEST(ScriptLoad, AScriptIsReadThroughTheFileLayer) {
    // The package is not passed to loadScript, which gets just the path, so it has to stay alive
    // until the call returns.
    testkit::MemoryFiles package;
    package.add("scripts/tap.txt", "frames 2\nkey back\n");
    const app::Script script = app::loadScript("scripts/tap.txt");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1].kind, app::ScriptCommand::Kind::KeyBack);
}

TEST(ScriptParse, AHugeLineIsQuotedOnlyInPart) {
    // With no space in it, the whole line is one command word, the part that the error message
    // quotes.
    const std::string huge(10'000'000, 'x');
    try {
        parseScript(huge + "\n", "bug.txt");
        ADD_FAILURE();
    } catch (const app::ScriptError& e) {
        const std::string what = e.what();
        // The search starts and ends at position 0, so this is a prefix test. The failure output
        // is cut to 80 characters, or a regression would print millions.
        EXPECT_EQ(what.rfind("bug.txt:1: unknown command \"xxx", 0), 0u) << what.substr(0, 80);
        EXPECT_LT(what.size(), 200u);
    }
}
