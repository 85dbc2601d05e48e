// The autoplay on small scenes: what it drags and presses, when, and how a run ends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "adsdk/simulated_network.h"
#include "engine/input/input_system.h"
#include "engine/ui/screen.h"
#include "game/autoplay/autoplay.h"
#include "game/register_game.h"
#include "game/toolkit/extension_methods.h"
#include "orvane/sceneflow/scene_switch.h"
#include "tests/testkit/testkit.h"

namespace {

using autoplay::Autoplay;

// AutoplayWorld lists this struct before TestWorld among its bases, and C++ constructs bases in
// that order. The classes are therefore registered before the test world is built; swapping the
// two bases would reverse that.
struct GameClasses {
    GameClasses() {
        registerGameClasses();
        // The ring scenes built by addRing name this type in their JSON, so it is added next to
        // the game's own registration.
        engine::ClassDB::add<SwitchSceneOld>();
    }
};

// A test world with the game's classes and an autoplay over it.
class AutoplayWorld : public GameClasses, public testkit::TestWorld {
public:
    // Runs frames until the autoplay ends or `seconds` of game time have passed.
    Autoplay::State play(Autoplay& a, float seconds) {
        // Whole frames at 60 per second, with the fraction dropped: 1.5 s gives 90 frames.
        int frames = int(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            // The autoplay is asked before the world steps, so when it ends the run, the world
            // stays as it was at that moment. A later call with the same autoplay carries on where
            // this one stopped, which lets a test look at the scene partway through.
            if (a.beforeFrame() != Autoplay::State::Running) break;
            world().step();
        }
        return a.state();
    }
    // The flag objects count as pressed once their path no longer resolves. A path that was never
    // in the scene also gives false, so a mistyped name would let an EXPECT_FALSE pass.
    bool active(const std::string& path) { return bool(world().find(path)); }
};

// A scene of a camera and a canvas holding `objects` (JSON objects, comma separated).
std::string scene(const std::string& objects) {
    // The text goes into the canvas's children list unchanged, so the caller supplies the commas
    // between objects and leaves none at the end.
    return R"({"objects": [
        {"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           objects + "]}]}";
}

// A button at x that, when clicked, deactivates the flag object Canvas/Pressed<name>. `extra`
// adds fields to the Button; `components` adds components after it.
std::string button(const std::string& name, int x, const std::string& extra, const std::string& components) {
    // Returns two sibling objects, the button and its flag, so one call fills two places in the
    // list. `extra` goes inside the Button and must begin with a comma, while `components` must
    // not, because the comma before it is added here. The flag is 1 by 1 and sits at y 500, clear
    // of the buttons, which reach only from -100 to 100.
    return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [)" + std::to_string(x) +
           R"(, 0], "size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button")" + extra +
           R"(, "onClick": [{"target": "Canvas/Pressed)" + name +
           R"(", "component": "Object", "method": "SetActive", "arg": false}]})" +
           (components.empty() ? "" : ", " + components) + "]}," + R"({"name": "Pressed)" + name +
           R"(", "rect": {"anchoredPosition": [0, 500], "size": [1, 1]}})";
}

// `fields` begins with its own comma: `, "order": 1` gives {"type": "WayOn", "order": 1}.
std::string wayOn(const std::string& fields = "") { return R"({"type": "WayOn")" + fields + "}"; }

TEST(Autoplay, DragsTheHintedItemToTheHintsEndPointOnceTheSceneIsCalm) {
    AutoplayWorld w;
    // Began and Dropped are flags that the item's drag events switch off, so the start and the end
    // of the drag can be checked apart. The hand ignores raycasts so that it cannot take the touch
    // meant for the item. The WayOn button gives the autoplay something else it could do, which
    // shows that the running hint comes first.
    w.load(scene(R"(
        {"name": "Item", "rect": {"anchoredPosition": [-500, 0], "size": [200, 200]},
         "components": [{"type": "Image"}, {"type": "EventTrigger",
            "beginDrag": [{"target": "Canvas/Began", "component": "Object", "method": "SetActive", "arg": false}],
            "endDrag": [{"target": "Canvas/Dropped", "component": "Object", "method": "SetActive", "arg": false}]}]},
        {"name": "Target", "rect": {"anchoredPosition": [400, -200], "size": [10, 10]}},
        {"name": "Hand", "rect": {"size": [240, 260]}, "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "Button", "rect": {"anchoredPosition": [0, 300], "size": [200, 200]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "WayOn"}]},
        {"name": "Began", "rect": {"size": [1, 1]}},
        {"name": "Dropped", "rect": {"size": [1, 1]}})"));
    ExtensionMethods::arrowhandAnim(w.world().find("Canvas/Hand"), w.world().find("Canvas/Item"),
                                    w.world().find("Canvas/Target"), 1);
    // Converted to screen coordinates because the pointer position it is compared with below is in
    // them.
    engine::Vec2 end = engine::screenContext(w.world()).toScreen(w.obj("Canvas/Target").transform().position());

    Autoplay a(w.world(), {});
    // 0.45 s stops just short of the 0.5 s of calm; the next call continues the same run to 1.45
    // s, which leaves time for the whole drag.
    w.play(a, 0.45f);
    EXPECT_TRUE(w.active("Canvas/Began")) << "acted before the scene had been calm for 0.5 s";
    w.play(a, 1.0f);
    EXPECT_FALSE(w.active("Canvas/Began"));
    EXPECT_FALSE(w.active("Canvas/Dropped")) << "the hint's item was not dropped";
    // The pointer stays where it was let go, so its position after the run is the drop point.
    engine::Vec2 released = w.world().system<engine::InputSystem>().pointerPosition();
    EXPECT_NEAR(released.x, end.x, 0.5f);
    EXPECT_NEAR(released.y, end.y, 0.5f);
    EXPECT_TRUE(w.log().has("autoplay: drag Canvas/Item to Canvas/Target"));
    EXPECT_FALSE(w.log().has("autoplay: press")) << "the way-on control was pressed while the hint ran";
}

TEST(Autoplay, PressesTheFirstWayOnControlAFingerCanPress) {
    struct Case {
        const char* what;
        std::string objects;
        std::string pressed;
        // Only the dish case sets this; the others play with dish 0.
        int dish = 0;
    };
    // Centred on B and larger than it: the cover spans x -450 to -150, B only -400 to -200, so no
    // part of B stays free to touch. The case lists it after B, which puts it in front.
    const std::string cover = R"({"name": "Cover", "rect": {"anchoredPosition": [-300, 0], "size": [300, 300]},
                                  "components": [{"type": "Image"}]})";
    const std::vector<Case> cases = {
        {"lower order first",
         button("A", 300, "", wayOn(R"(, "order": 2)")) + "," + button("B", -300, "", wayOn(R"(, "order": 1)")), "B"},
        {"not interactable",
         button("A", 300, "", wayOn(R"(, "order": 2)")) + "," +
             button("B", -300, R"(, "interactable": false)", wayOn(R"(, "order": 1)")),
         "A"},
        {"in a fade group that is not interactable",
         button("A", 300, "", wayOn(R"(, "order": 2)")) + "," +
             button("B", -300, "", R"({"type": "CanvasGroup", "interactable": false}, )" + wayOn(R"(, "order": 1)")),
         "A"},
        {"covered by another picture",
         button("A", 300, "", wayOn(R"(, "order": 2)")) + "," + button("B", -300, "", wayOn(R"(, "order": 1)")) + "," +
             cover,
         "A"},
        {"not marked", button("A", 300, "", wayOn()) + "," + button("B", -300, "", ""), "A"},
        {"the chosen dish",
         button("Dish0", -300, "", wayOn(R"(, "dish": 0)")) + "," + button("Dish1", 0, "", wayOn(R"(, "dish": 1)")) +
             "," + button("Dish2", 300, "", wayOn(R"(, "dish": 2)")),
         "Dish2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoplayWorld w;
        w.load(scene(c.objects));
        autoplay::Options o;
        o.dish = c.dish;
        Autoplay a(w.world(), o);
        // Long enough for the 0.5 s of calm and one press, too short for a second wait and another
        // press.
        w.play(a, 0.6f);
        for (const char* name : {"A", "B", "Dish0", "Dish1", "Dish2"}) {
            // The names cover all the cases together, so those that this scene lacks are skipped.
            if (!w.world().find(std::string("Canvas/") + name)) continue;
            // A flag stays active exactly when its button was not pressed, so this checks both
            // that the right button was pressed and that no other was.
            EXPECT_EQ(w.active(std::string("Canvas/Pressed") + name), name != c.pressed) << name;
        }
    }
}

// Four scenes in a ring; each one's way-on button loads the next.
void addRing(testkit::TestWorld& w) {
    // Home only leads in. Menu, BookMenu and Step then follow one another round, and no button
    // loads Home again, which the cases that wait for Home depend on.
    const std::vector<std::pair<std::string, std::string>> ring = {
        {"Home", "Menu"}, {"Menu", "BookMenu"}, {"BookMenu", "Step"}, {"Step", "Menu"}};
    for (auto& [name, next] : ring)
        w.addScene(name, scene(R"({"name": "Go", "rect": {"size": [200, 200]}, "components": [{"type": "Image"},
            {"type": "SwitchSceneOld"}, {"type": "WayOn"}, {"type": "Button", "onClick": [{"target": "Canvas/Go",
             "component": "SwitchSceneOld", "method": "LoadLevel", "arg": ")" +
                               next + R"("}]}]})"));
    w.scenes().setBuildList({"Home", "Menu", "BookMenu", "Step"});
}

TEST(Autoplay, EndsBackOnTheMenuAfterAStepOrOnEnteringTheSceneItWasToldToWaitFor) {
    using S = Autoplay::State;
    struct Case {
        // Empty means no scene to wait for: the run then ends on coming back to Menu from a step.
        std::string until;
        S state;
        std::string message;  // the start of the final message
    };
    const std::vector<Case> cases = {
        {"", S::Finished, "autoplay: dish done, back in Menu at "},  // not at the first Menu, which came from Home
        {"Step", S::Finished, "autoplay: reached Step at "},
        {"Menu", S::Finished, "autoplay: reached Menu at 0."},
        // Being in Home at the start does not count, and Home does not come back: the dish ends
        // without re-entering it.
        {"Home", S::Missed, "autoplay: the dish is done, back in Menu at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("until \"" + c.until + "\"");
        AutoplayWorld w;
        addRing(w);
        // Loaded before the autoplay is made, so Home is where the run starts and not a scene it
        // enters.
        ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
        autoplay::Options o;
        o.until = c.until;
        Autoplay a(w.world(), o);
        // Ten seconds is only a limit. The longest case needs four presses, Home to Menu,
        // BookMenu, Step and Menu again; a run that failed to end would come back as Running and
        // fail here.
        EXPECT_EQ(w.play(a, 10), c.state);
        EXPECT_EQ(a.exitCode(), c.state == S::Finished ? 0 : 1);
        // rfind from position 0 can match only at the start, so this is a prefix test that leaves
        // the time in the message open.
        EXPECT_EQ(a.message().rfind(c.message, 0), 0u) << a.message();
        if (c.state == S::Missed) {
            EXPECT_NE(a.message().find(", without re-entering Home"), std::string::npos) << a.message();
        } else {
            EXPECT_TRUE(w.log().has(a.message()));
        }
    }
}

// A run stopped by its caller (--frames, --seconds) before the scene it waits for is missed; one
// without a scene to wait for has nothing to miss.
TEST(Autoplay, StoppedBeforeTheSceneItWaitsForIsMissed) {
    using S = Autoplay::State;
    struct Case {
        std::string until;
        S state;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Step", S::Missed, "autoplay: the run ended in Menu at 1.0 s, before entering Step"},
        {"Home", S::Missed, "autoplay: the run ended in Menu at 1.0 s, before re-entering Home"},
        {"", S::Running, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("until \"" + c.until + "\"");
        AutoplayWorld w;
        addRing(w);
        ASSERT_TRUE(w.scenes().loadSceneNow("Home"));
        autoplay::Options o;
        o.until = c.until;
        Autoplay a(w.world(), o);
        // One second covers the calm wait and the press in Home, but not a second wait and press
        // in Menu, so the run is stopped while still going.
        ASSERT_EQ(w.play(a, 1), S::Running);
        ASSERT_EQ(w.scenes().activeSceneName(), "Menu");
        // Stopping turns a running autoplay into Missed only if it had a scene to wait for.
        // Otherwise it stays Running, with an empty message and exit code 0.
        EXPECT_EQ(a.stop(), c.state);
        EXPECT_EQ(a.exitCode(), c.state == S::Missed ? 1 : 0);
        EXPECT_EQ(a.message(), c.message);
    }
}

TEST(Autoplay, ADeadEndIsThirtySecondsWithoutChangeAndNamesTheSceneAndTheTime) {
    AutoplayWorld w;
    // The only way on cannot be pressed, so nothing in the scene ever changes. The second argument
    // is the scene name that the final message must give.
    w.load(scene(button("A", 0, R"(, "interactable": false)", wayOn())), "Stuck");
    Autoplay a(w.world(), {});
    EXPECT_EQ(w.play(a, 29.9f), Autoplay::State::Running);
    // The same run goes on from 29.9 s, so the dead end comes after a few more frames and play
    // returns before its second is up.
    EXPECT_EQ(w.play(a, 1), Autoplay::State::DeadEnd);
    EXPECT_EQ(a.exitCode(), 1);
    EXPECT_EQ(a.message(), "autoplay: dead end in Stuck at 30.0 s: nothing changed for 30.0 s");
}

}  // namespace

namespace {

TEST(Autoplay, ClosesAShownAdOnceItsCloseButtonShowsAndNeverPressesTheAd) {
    AutoplayWorld w;
    w.load(scene(button("A", 0, "", wayOn())));
    auto& net = w.world().system<adsdk::SimulatedNetwork>();
    // Default settings, so the timings below do not depend on what was set in the network before.
    net.settings() = adsdk::NetworkSettings{};
    adsdk::InterstitialAd ad("unit");
    bool closed = false;
    ad.notices().OnAdClosed.Add([&] { closed = true; });
    ad.LoadAd(adsdk::AdRequest::Builder().Build());
    // Gives the ad time to load before it is shown.
    w.seconds(0.6f);
    ad.Show();

    Autoplay a(w.world(), autoplay::Options{});
    // Without the ad, A would be pressed after 0.5 s of calm. At 1.9 s the ad must still be open
    // and A untouched; the close button has to be pressed within the following second.
    w.play(a, 1.9f);
    EXPECT_TRUE(w.active("Canvas/PressedA")) << "the way on waits behind the ad";
    EXPECT_FALSE(closed);
    w.play(a, 1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(w.log().has("autoplay: press AdInterstitial/Close"));
    EXPECT_FALSE(w.log().has("parental gate")) << "the ad itself was never pressed";
    w.play(a, 1.5f);
    EXPECT_FALSE(w.active("Canvas/PressedA")) << "then the game goes on";
}

}  // namespace
