// Running scripts against a headless world: frames and time, input as a finger gives it, and the
// exit codes and messages of failed commands.
#include <functional>

#include <gtest/gtest.h>

#include "app/demo_components.h"
#include "app/script.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "tests/testkit/testkit.h"

namespace {

// 100 canvas units make one world unit, so Button at 600,0 is what "click 6,0" hits. Lid shares
// Box's centre, is larger and comes later among the children, so it covers Box. Far lies beyond
// the screen's edge. Plate has no Image and takes no finger, yet it can still be a drop target. A
// press on Button logs "pressed" through its DemoLogger.
const char* kScene = R"([
  {"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "rect": {"anchoredPosition": [600, 0], "sizeDelta": [200, 200]}, "components": [
      {"type": "Image", "sprite": "sprites/ui/btn_done.svg"}, {"type": "DemoLogger"},
      {"type": "Button", "onClick": [{"target": "Canvas/Button", "component": "DemoLogger", "method": "Say",
                                      "arg": "pressed"}]}]},
    {"name": "Hidden", "active": false, "rect": {"sizeDelta": [10, 10]}},
    {"name": "Plate", "rect": {"anchoredPosition": [-500, -200], "sizeDelta": [300, 300]}},
    {"name": "Box", "rect": {"anchoredPosition": [-600, 300], "sizeDelta": [200, 200]}, "components": [
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Lid", "rect": {"anchoredPosition": [-600, 300], "sizeDelta": [250, 250]}, "components": [
      {"type": "Image"}]},
    {"name": "Far", "rect": {"anchoredPosition": [1200, 0], "sizeDelta": [200, 200]}, "components": [
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Item", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [200, 200]}, "components": [
      {"type": "Image"},
      {"type": "DemoDraggable", "dropTarget": "Canvas/Plate", "droppedOnTarget": "on plate",
       "droppedElsewhere": "elsewhere"}]}]}
])";

// The runner returned by run() keeps a callback that points back here, so a Fixture must outlive
// its runners and stay where it is.
struct Fixture {
    testkit::TestWorld tw;
    std::vector<std::string> shots;
    // When set, the screenshot callback reports failure. The name is still added to shots first.
    bool shotsFail = false;

    Fixture() {
        // History must be on before a script runs, because expect-log looks through lines already
        // written. The demo classes must be registered before the scene loads, since the scene
        // names DemoLogger and DemoDraggable.
        engine::log::keepHistory(true);
        app::registerDemoClasses();
        tw.load(kScene, "Demo");
        // The name is a number, so this scene is in the build list but fails to load. That keeps
        // "load Broken" apart from "load Nowhere", which is not in the list.
        tw.addScene("Broken", "[{\"name\": 3}]");
        tw.scenes().setBuildList({"Demo", "Broken"});
    }

    // Runs the script to its end, a frame after each beforeFrame() that asks for one.
    app::ScriptRunner run(const std::string& text, const std::function<void()>& everyFrame = {}) {
        // "t.txt" is the name the runner puts before the line number in its messages, as in
        // "t.txt:2:".
        app::ScriptRunner r(app::parseScript(text, "t.txt"), tw.world(), [this](const std::string& f, std::string& e) {
            shots.push_back(f);
            // Filled in even when the shot succeeds; the return value is what decides between
            // success and failure.
            e = "disk full";
            return !shotsFail;
        });
        // The runner acts before a frame, the world then steps, and everyFrame sees the result.
        // The guard ends a script that never finishes: its state is still Running, so the test
        // fails instead of hanging. The longest wait here, 30 s, takes 1800 frames, well below
        // 10000.
        for (int guard = 0; r.beforeFrame() == app::ScriptRunner::State::Running && guard < 10000; ++guard) {
            tw.frames(1);
            if (everyFrame) everyFrame();
        }
        return r;
    }
};

}  // namespace

TEST(ScriptRun, FramesAndWaitStepTheWorldExactly) {
    Fixture f;
    // Counted from here because loading the scene may already have run frames.
    long start = f.tw.world().time().frameCount;
    auto r = f.run("frames 3\nwait 0.5\nwait 0\n");
    EXPECT_EQ(r.state(), app::ScriptRunner::State::Finished);
    // "frames 3" gives 3, "wait 0.5" gives 0.5 x 60 = 30, and "wait 0" must add none, 33 in all.
    EXPECT_EQ(f.tw.world().time().frameCount - start, 3 + 30);  // 0.5 s at 1/60 s a frame
}

TEST(ScriptRun, ClickAndDragActLikeAFinger) {
    Fixture f;
    // Targets can be given as a point in world units or as an object's path. "6,0" and
    // Canvas/Button are the same place, so both clicks must reach the button.
    auto r = f.run(
        "click 6,0\nexpect-log \"pressed\"\nclick Canvas/Button\nexpect-log \"pressed\"\n"
        "drag Canvas/Item Canvas/Plate\nexpect-log \"on plate\"\n"
        "drag Canvas/Item 4,3\nexpect-log \"elsewhere\"\n");
    EXPECT_EQ(r.state(), app::ScriptRunner::State::Finished) << r.message();
    // The item ends where the last drag let go: (4, 3) in world units.
    engine::Vec3 p = f.tw.obj("Canvas/Item").transform().position();
    EXPECT_NEAR(p.x, 4, 0.02);
    EXPECT_NEAR(p.y, 3, 0.02);
}

TEST(ScriptRun, HoldPressesForItsSecondsThenLetsGoWhereItPressed) {
    Fixture f;
    int pressedFrames = 0;
    auto& input = f.tw.world().system<engine::InputSystem>();
    // The callback adds 1 after each frame that ends with the pointer down, so 1.5 s should give
    // about 90. The margin of 2 allows for the frames of the press and the release. The log line
    // shows that letting go in place still counts as a click.
    auto r =
        f.run("hold Canvas/Button 1.5\nexpect-log \"pressed\"\n", [&] { pressedFrames += input.pointerPressed(); });
    EXPECT_EQ(r.state(), app::ScriptRunner::State::Finished) << r.message();
    EXPECT_NEAR(pressedFrames, 90, 2) << "held 1.5 s at 60 frames a second";
    EXPECT_FALSE(input.pointerPressed());
}

// A finger touches only what shows on the screen and lies on top: a script that presses an object
// off the screen or under another one warns, naming it, and goes on as the finger would.
TEST(ScriptRun, PressesWhereAFingerCannotReachWarn) {
    // A warning gives the script line, the command, the object, the reason and the point in world
    // units: Box at -600,300 on the canvas is reported at -6.00,3.00. A null warning means the log
    // must stay free of warnings.
    const struct {
        const char* command;
        const char* warning;
    } cases[] = {
        {"click Canvas/Box", "t.txt:1: click Canvas/Box: Canvas/Box: it is under Canvas/Lid at -6.00,3.00"},
        {"drag Canvas/Box Canvas/Plate",
         "t.txt:1: drag Canvas/Box Canvas/Plate: Canvas/Box: it is under Canvas/Lid at -6.00,3.00"},
        {"click Canvas/Far", "t.txt:1: click Canvas/Far: Canvas/Far: it is off the screen at 12.00,0.00"},
        {"click Canvas/Button", nullptr},
        {"drag Canvas/Item Canvas/Plate", nullptr},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Drops whatever loading the scene has logged, so the warnings read below come from the
        // script.
        f.tw.log().clear();
        auto r = f.run(std::string(c.command) + "\n");
        // A press out of reach is a warning and not a failure, so the script still runs to its
        // end.
        EXPECT_EQ(r.state(), app::ScriptRunner::State::Finished) << c.command;
        auto warnings = f.tw.log().warnings();
        if (!c.warning) {
            EXPECT_TRUE(warnings.empty()) << c.command << ": " << (warnings.empty() ? "" : warnings.front());
            continue;
        }
        // front() needs at least one warning, so an empty list stops the test here.
        ASSERT_FALSE(warnings.empty()) << c.command;
        EXPECT_EQ(warnings.front(), c.warning);
    }
}

// wait-for lets time pass until a finger would touch the object, and gives up after 30 s saying
// why it could not.
TEST(ScriptRun, WaitForWaitsUntilTheObjectIsWithinReach) {
    Fixture f;
    long start = f.tw.world().time().frameCount;
    auto r = f.run("wait-for Canvas/Box\nclick Canvas/Box\n", [&f, start] {
        // Removes the lid after frame 90, which is 1.5 s. The runner can notice that at its next
        // turn and then has to click, hence the 92 give or take 2 below.
        if (f.tw.world().time().frameCount - start == 90) f.tw.obj("Canvas/Lid").setActive(false);
    });
    EXPECT_EQ(r.state(), app::ScriptRunner::State::Finished) << r.message();
    EXPECT_NEAR(double(f.tw.world().time().frameCount - start), 92, 2) << "the lid went away after 1.5 s";
    // The click that follows raises no warning, so wait-for and click agree on what is within
    // reach.
    EXPECT_TRUE(f.tw.log().warnings().empty());

    // One object for each reason to be out of reach. A path that names nothing is also waited for
    // until the time runs out, whereas click fails on it at once.
    const struct {
        const char* path;
        const char* why;
    } cases[] = {
        {"Canvas/Box", "it is under Canvas/Lid"},   {"Canvas/Far", "it is off the screen"},
        {"Canvas/Hidden", "it is not active"},      {"Canvas/Plate", "it takes no finger"},
        {"Canvas/Nope", "there is no such object"},
    };
    for (const auto& c : cases) {
        Fixture g;
        long begun = g.tw.world().time().frameCount;
        auto failed = g.run(std::string("wait-for ") + c.path + "\n");
        EXPECT_EQ(failed.exitCode(), 1) << c.path;
        EXPECT_EQ(failed.message(),
                  std::string("t.txt:1: wait-for ") + c.path + ": still out of reach after 30 s: " + c.why);
        // The full 30 s must pass, 30 x 60 = 1800 frames, so giving up early fails the test as
        // well.
        EXPECT_NEAR(double(g.tw.world().time().frameCount - begun), 30 * 60, 2) << c.path;
    }
}

TEST(ScriptRun, ExpectationsPassOnTheRightState) {
    Fixture f;
    engine::log::info("before the script");
    // An object can be named by its path or by its bare name, as with Canvas/Button and Button.
    // The script carries on after "load Demo", and the click then has to find the button of the
    // newly loaded scene.
    auto r = f.run(
        "expect-log \"before the script\"\nexpect-active Canvas/Button\nexpect-active Button\n"
        "expect-inactive Canvas/Hidden\nexpect-inactive Hidden\nscreenshot a.png\n"
        "expect-sprite Canvas/Button sprites/ui/btn_done.svg\n"
        "load Demo\nclick Canvas/Button\nexpect-active Canvas/Item\n");
    EXPECT_EQ(r.state(), app::ScriptRunner::State::Finished) << r.message();
    EXPECT_EQ(f.shots, std::vector<std::string>{"a.png"});
}

// Exit code 1 means that an expectation was not met. Code 2 means that the command could not be
// carried out, as with a missing object, a scene that does not load or a screenshot that cannot be
// saved. So expect-active gives 1 for an inactive object and 2 for one that does not exist.
TEST(ScriptRun, FailuresNameTheLineAndExitCode) {
    struct Case {
        const char* command;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"expect-log \"never written\"", 1, "t.txt:2: expect-log \"never written\": no such line in the log"},
        {"expect-log \"press\"", 1, "t.txt:2: expect-log \"press\": no such line in the log"},  // whole lines only
        {"expect-active Canvas/Hidden", 1, "t.txt:2: expect-active Canvas/Hidden: it is inactive"},
        {"expect-inactive Canvas/Button", 1, "t.txt:2: expect-inactive Canvas/Button: it is active"},
        {"expect-sprite Canvas/Button sprites/ui/star.svg", 1,
         "t.txt:2: expect-sprite Canvas/Button sprites/ui/star.svg: it shows sprites/ui/btn_done.svg"},
        {"expect-sprite Canvas/Plate sprites/ui/star.svg", 1,
         "t.txt:2: expect-sprite Canvas/Plate sprites/ui/star.svg: it shows no sprite"},
        {"expect-sprite Canvas/Hidden sprites/ui/star.svg", 1,
         "t.txt:2: expect-sprite Canvas/Hidden sprites/ui/star.svg: it is inactive"},
        {"screenshot b.png", 2, "t.txt:2: screenshot b.png: cannot save b.png: disk full"},
        {"expect-active Canvas/Nope", 2, "t.txt:2: expect-active Canvas/Nope: no object at Canvas/Nope"},
        {"expect-inactive Nope", 2, "t.txt:2: expect-inactive Nope: no object at Nope"},
        {"click Canvas/Nope", 2, "t.txt:2: click Canvas/Nope: no object at Canvas/Nope"},
        {"click Canvas/Hidden", 2, "t.txt:2: click Canvas/Hidden: Canvas/Hidden is not active"},
        {"drag Canvas/Item Canvas/Nope", 2, "t.txt:2: drag Canvas/Item Canvas/Nope: no object at Canvas/Nope"},
        {"load Nowhere", 2, "t.txt:2: load Nowhere: no scene \"Nowhere\" in the build list"},
        {"load Broken", 2, "t.txt:2: load Broken: the scene did not load (see the log)"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.shotsFail = true;
        auto r = f.run(std::string("click Canvas/Button\n") + c.command + "\nexpect-log \"unreached\"\n");
        EXPECT_EQ(r.state(), app::ScriptRunner::State::Failed) << c.command;
        EXPECT_EQ(r.exitCode(), c.exitCode) << c.command;
        EXPECT_EQ(r.message(), c.message);
    }
}

TEST(ScriptRun, QuitEndsTheScriptAndAsksTheWorldToQuit) {
    Fixture f;
    // The last command would fail if it were reached, so Finished shows that quit ends the script
    // there and counts as success.
    auto r = f.run("frames 1\nquit\nexpect-log \"unreached\"\n");
    EXPECT_EQ(r.state(), app::ScriptRunner::State::Finished);
    EXPECT_TRUE(f.tw.world().quitRequested());
}
