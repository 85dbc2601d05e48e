// The loading screen component and the scene switch components, registered with the framework's
// loading screen handler.
#include <gtest/gtest.h>

#include <string>

#include "adsdk/ad_view.h"
#include "adsdk/simulated_network.h"
#include "orvane/ads/ad_breaks.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "orvane/sceneflow/loading_screen.h"
#include "tests/testkit/testkit.h"

namespace {

using Orvane::OrvaneManager;
using Orvane::LoadingScreen::Impl::LoadingScreen;

// One JSON object without surrounding brackets, so that scenes can join it with others into an
// array.
const std::string kCamera =
    R"({"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]})";

// Listed as the first base of FlowWorld, so the framework's modules are loaded before the
// TestWorld base is constructed.
struct Framework {
    Framework() { Orvane::LoadFrameworkModules(); }
};

// A start scene with the loading screen template, and two more scenes to go to.
struct FlowWorld : Framework, testkit::TestWorld {
    // The extra text is spliced in after the template object, so it must begin with a comma and
    // hold complete JSON objects.
    explicit FlowWorld(const std::string& extra = "") {
        // The ad break state is shared by the whole process; without the reset, a dish finished in
        // one test would still count in the next.
        Orvane::Ads::AdBreaks::Shared().Reset();
        addScene("Home", "[" + kCamera + R"(, {"name": "HomeMarker"}])");
        addScene("Menu", "[" + kCamera + R"(, {"name": "MenuMarker"}])");
        scenes().setBuildList({"Start", "Home", "Menu"});
        load("[" + kCamera + R"(, {"template": "LoadingScreen"})" + extra + "]", "Start");
        // The screen registers itself during a frame, so Instance and the handler can be relied on
        // only after this step.
        frames(1);  // registered
    }
    LoadingScreen& screen() { return *LoadingScreen::Instance(); }
    bool showing() { return bool(world().find("LoadingScreen/Screen")); }
    // Steps until the current visible load is over, noting the progress of every frame.
    std::vector<float> finish() {
        // IsLoading is tested before a frame and the progress is read after it, so the last entry
        // comes from the frame in which the load ended. The limit of 600 frames keeps a load that
        // hangs from blocking the test run. With no load in progress the result is empty.
        std::vector<float> progress;
        for (int i = 0; i < 600 && screen().IsLoading(); ++i) {
            frames(1);
            progress.push_back(screen().Progress());
        }
        return progress;
    }
};

// Both kinds of load must look the same from outside; they differ in the scene at the end, as a
// simulated load stays in Start.
TEST(LoadingScreen, ShowsWhileTheSceneLoadsWithProgressAsAFractionForRealAndSimulatedLoads) {
    for (bool simulated : {false, true}) {
        SCOPED_TRACE(simulated);
        FlowWorld w;
        if (simulated) OrvaneManager::LoadingScreenHandler()->ShowFakeLoadingScreen(2, false);
        else OrvaneManager::LoadingScreenHandler()->LoadSceneAndShowLoadingScreen("Home", false);
        // The screen is checked one frame after the request, not directly after it.
        w.frames(1);
        EXPECT_TRUE(w.showing());
        std::vector<float> progress = w.finish();
        EXPECT_FALSE(w.showing());
        EXPECT_FALSE(w.world().find("LoadingScreen/Overlay"));
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 1.0f);
        for (float p : progress) EXPECT_TRUE(p >= 0 && p <= 1) << p;
        EXPECT_EQ(w.scenes().activeSceneName(), simulated ? "Start" : "Home");
    }
}

// A failed load must end like any other, or the screen would cover the current scene and block
// later requests. Progress stays short of 1, so a caller can tell failure from success.
TEST(LoadingScreen, AFailedLoadIsLoggedAndTheScreenGoesSoTheCurrentSceneStaysPlayable) {
    FlowWorld w;
    OrvaneManager::LoadingScreenHandler()->LoadSceneAndShowLoadingScreen("Nowhere", true);
    w.finish();
    EXPECT_FALSE(w.screen().IsLoading());
    EXPECT_FALSE(w.showing());
    EXPECT_EQ(w.scenes().activeSceneName(), "Start");
    ASSERT_FALSE(w.log().errors().empty());
    EXPECT_TRUE(w.log().has("LoadingScreen - could not load Nowhere: ")) << w.log().errors().back();
    EXPECT_NE(w.screen().Progress(), 1.0f) << "not reported as done";

    OrvaneManager::LoadingScreenHandler()->LoadSceneAndShowLoadingScreen("Home", false);
    w.finish();
    EXPECT_EQ(w.scenes().activeSceneName(), "Home") << "the next load works";
}

// No frame runs between the three requests, so the first must already count as showing when it
// returns. The later ones are dropped and not queued, which is why the scene at the end is Home
// and not Menu.
TEST(LoadingScreen, ASecondRequestDuringAVisibleLoadIsDroppedWithALogLine) {
    FlowWorld w;
    auto& handler = *OrvaneManager::LoadingScreenHandler();
    handler.LoadSceneAndShowLoadingScreen("Home", false);
    handler.LoadSceneAndShowLoadingScreen("Menu", true);
    handler.ShowFakeLoadingScreen(1, false);
    EXPECT_TRUE(w.log().has("LoadingScreen - a load is showing already; the request for Menu is dropped"));
    EXPECT_TRUE(w.log().has("LoadingScreen - a load is showing already; the simulated load is dropped"));
    w.finish();
    EXPECT_EQ(w.scenes().activeSceneName(), "Home");
}

// The first screen survives the change to a scene that holds its own copy, and the copy
// disappears. The handler depends on this, since it must not be left pointing to a screen that
// went away with its scene.
TEST(LoadingScreen, ASceneBringingASecondCopyKeepsTheFirstRegistered) {
    FlowWorld w;
    LoadingScreen* first = LoadingScreen::Instance();
    w.addScene("Again", "[" + kCamera + R"(, {"template": "LoadingScreen"}])");
    OrvaneManager::LoadingScreenHandler()->LoadSceneWithoutLoadingScreen("Again");
    w.seconds(1);
    EXPECT_EQ(w.scenes().activeSceneName(), "Again");
    EXPECT_EQ(w.world().findAll<LoadingScreen>(true).size(), 1u);
    EXPECT_EQ(LoadingScreen::Instance(), first);
    OrvaneManager::LoadingScreenHandler()->LoadSceneAndShowLoadingScreen("Home", false);
    // Checked without stepping a frame: the request reaches the first screen at once.
    EXPECT_TRUE(first->IsLoading()) << "the handler still forwards to the first";
}

TEST(LoadingScreen, ItsAdBreakShowsAnInterstitialOnlyOnceADishIsFinished) {
    FlowWorld w(R"(, {"name": "Ads", "components": [{"type": "Pemb_MediationHandler"}]})");
    w.world().system<adsdk::SimulatedNetwork>().settings() = adsdk::NetworkSettings{};
    // Time must pass here, because without a loaded interstitial the missing ad would not prove
    // that the dish rule held it back.
    w.seconds(1);  // the interstitial is loaded
    auto& handler = *OrvaneManager::LoadingScreenHandler();
    handler.LoadSceneAndShowLoadingScreen("Home", true);
    w.finish();
    EXPECT_TRUE(w.log().has("Interstitial held back: no dish finished yet"));
    EXPECT_FALSE(w.world().findFirst<adsdk::AdView>());

    // The component in this scene reports the finished dish. The scene is entered without the
    // loading screen, so the ad expected below belongs to the following load of Menu.
    w.addScene("End", "[" + kCamera + R"(, {"name": "Done", "components": [{"type": "DishFinished"}]}])");
    handler.LoadSceneWithoutLoadingScreen("End");
    w.seconds(1);
    handler.LoadSceneAndShowLoadingScreen("Menu", true);
    w.finish();
    EXPECT_EQ(w.scenes().activeSceneName(), "Menu");
    EXPECT_TRUE(w.world().findFirst<adsdk::AdView>()) << "shown at the break, over the new scene";
}

// The check at 0.8 s and the one at 1.2 s enclose the wait, so a switch that comes too early fails
// as well as one that never comes. The second case names Menu but has no SwitchScene beside it, so
// the scene stays at Start and a log line gives the reason.
TEST(SceneSwitch, TheAutomaticSwitchMovesOnAfterItsWaitOrSaysWhyItCannot) {
    struct Case {
        std::string components;
        std::string after;  // the scene 1.2 s after the start
    };
    const std::vector<Case> cases = {
        {R"({"type": "SwitchScene"}, {"type": "AutomaticSceneSwitch"})", "Home"},
        {R"({"type": "AutomaticSceneSwitch", "_levelToLoad": "Menu"})", "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        FlowWorld w(R"(, {"name": "Switch", "components": [)" + c.components + "]}");
        w.seconds(0.8f);
        EXPECT_EQ(w.scenes().activeSceneName(), "Start");
        w.seconds(0.4f);
        EXPECT_EQ(w.scenes().activeSceneName(), c.after);
        // The line must appear exactly when the scene stayed; in the successful case its presence
        // would be a failure.
        EXPECT_EQ(w.log().has("Switch.AutomaticSceneSwitch: no SwitchScene to switch to Menu with; the scene stays"),
                  c.after == "Start");
    }
}

}  // namespace
