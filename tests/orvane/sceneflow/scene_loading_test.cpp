// The loading screen handler, the null loading screen and the scene loaders.
#include <gtest/gtest.h>

#include <string>

#include "orvane/ads/null_ads.h"
#include "orvane/framework/errors.h"
#include "orvane/sceneflow/scene_loading.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace Orvane::LoadingScreen::Api;

// Answers an interstitial request by calling both callbacks before returning, so whatever the
// caller hooked to them runs inside the request. Everything else comes from NullAdHandler.
struct RecordingAds : Orvane::Ads::Api::NullAdHandler {
    int interstitials = 0;
    void ShowInterstitialAd(Orvane::Ads::Api::Callback onClosed, Orvane::Ads::Api::Callback onFailed) override {
        ++interstitials;
        // The expectation is not fatal: the next line invokes both callbacks even after it has
        // failed.
        EXPECT_TRUE(onClosed && onFailed) << "callbacks are present (and do nothing)";
        onClosed(), onFailed();
    }
};

// Flattens the calls into one string, each entry ending in "; ", so a single comparison checks the
// order, the arguments and that nothing else was logged. LogScreen("Home") alone gives "screen
// Home; ".
struct RecordingAnalytics : Orvane::Analytics::Api::IAnalyticsHandler {
    std::string calls;
    void LogEvent(const std::string& c, const std::string& a, const std::optional<std::string>& l,
                  std::int64_t v) override {
        // A missing label is written as "null", which keeps it apart from an empty one.
        calls += "event " + c + "/" + a + "/" + l.value_or("null") + "/" + std::to_string(v) + "; ";
    }
    void LogException(const std::string& d, bool) override { calls += "exception " + d + "; "; }
    void LogScreen(const std::string& t) override { calls += "screen " + t + "; "; }
    void LogSocial(const std::string&, const std::string&, const std::string&) override { calls += "social; "; }
    void StartSession() override { calls += "start; "; }
    void StopSession() override { calls += "stop; "; }
};

// A loading screen that records what is forwarded to it.
struct RecordingScreen : ILoadingScreen {
    std::string calls;
    std::shared_ptr<ISceneLoader> loader;
    std::shared_ptr<Orvane::Ads::Api::IAdHandler> ads;
    std::shared_ptr<Orvane::Analytics::Api::IAnalyticsHandler> analytics;
    // Not zero, so a test can tell this value from the 0 that the handler itself reports.
    float Progress() override { return 0.5f; }
    void Init(std::shared_ptr<ISceneLoader> l, std::shared_ptr<Orvane::Ads::Api::IAdHandler> a,
              std::shared_ptr<Orvane::Analytics::Api::IAnalyticsHandler> an) override {
        // Keeps the collaborators for comparison but adds nothing to calls, so the expected
        // strings start with the first forwarded request.
        loader = l, ads = a, analytics = an;
    }
    void LoadSceneWithoutLoadingScreen(const std::string& n) override { calls += "without " + n + "; "; }
    void LoadSceneAndShowLoadingScreen(const std::string& n, bool ad) override {
        calls += "show " + n + (ad ? " ad" : "") + "; ";
    }
    // The duration is cut to a whole number, so 3 reads "fake 3; ", and the flag is not recorded.
    void ShowFakeLoadingScreen(float d, bool) override { calls += "fake " + std::to_string(int(d)) + "; "; }
    void ShowLoadingScreen() override { calls += "show; "; }
    void HideLoadingScreen() override { calls += "hide; "; }
};

class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // Home is only made available here, while Start is loaded at once and is the current scene
        // when a test begins.
        tw.addScene("Home", R"([{"name": "HomeMarker"}])");
        tw.load(R"([{"name": "StartMarker"}])", "Start");
    }
    // Declared first and so destroyed last: the world outlives the loader and the handler.
    testkit::TestWorld tw;
    std::shared_ptr<SceneLoader> loader = std::make_shared<SceneLoader>();
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Built from the three members above, so it has to stay below them. It starts with no screen;
    // each test registers the one it needs.
    LoadingScreenHandler handler{loader, ads, analytics};
};

TEST_F(SceneFlow, TheNullLoadingScreenRequestsAnAdLogsTheScreenAndChangesTheScene) {
    handler.SetLoadingScreenInstance(std::make_shared<NullLoadingScreen>());
    handler.LoadSceneAndShowLoadingScreen("Home", false);
    EXPECT_EQ(ads->interstitials, 1) << "requested even without showAd";
    EXPECT_EQ(analytics->calls, "screen Home; ");
    EXPECT_EQ(loader->LoadedLevelName(), "Start") << "a load takes effect after the frame";
    tw.frames(1);
    EXPECT_EQ(loader->LoadedLevelName(), "Home");
    EXPECT_TRUE(tw.world().find("HomeMarker"));
    EXPECT_FALSE(tw.world().find("StartMarker")) << "a single load replaces the scene";

    // None of these three calls reaches the ads, even with true passed here: the count stays at
    // the 1 left by the load above.
    handler.ShowFakeLoadingScreen(2, true);
    handler.ShowLoadingScreen();
    handler.HideLoadingScreen();
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(handler.Progress(), 0);
}

TEST_F(SceneFlow, TheHandlerForwardsToTheScreenRegisteredLast) {
    auto first = std::make_shared<RecordingScreen>();
    auto second = std::make_shared<RecordingScreen>();
    handler.SetLoadingScreenInstance(first);
    handler.SetLoadingScreenInstance(second);
    EXPECT_EQ(handler.LoadingScreen(), second);
    handler.LoadSceneWithoutLoadingScreen("A");
    handler.LoadSceneAndShowLoadingScreen("B", true);
    handler.ShowFakeLoadingScreen(3, false);
    handler.ShowLoadingScreen();
    handler.HideLoadingScreen();
    EXPECT_EQ(first->calls, "");
    EXPECT_EQ(second->calls, "without A; show B ad; fake 3; show; hide; ");
    // Registration itself calls Init, so the replaced screen was also given the three
    // collaborators, although no request was ever forwarded to it.
    for (auto* s : {first.get(), second.get()}) {
        EXPECT_EQ(s->loader, loader);
        EXPECT_EQ(s->ads, ads);
        EXPECT_EQ(s->analytics, analytics);
    }
    // RecordingScreen answers 0.5, so a forwarded call would show up here.
    EXPECT_EQ(handler.Progress(), 0) << "not the screen's progress";
}

TEST_F(SceneFlow, MisuseFailsClearly) {
    // The fixture registers no screen, which makes this the handler's initial state.
    EXPECT_THROW(handler.LoadSceneWithoutLoadingScreen("Home"), Orvane::Common::NullReferenceError)
        << "no screen registered yet";
    // A null screen is refused at registration, with a different error from the one for using the
    // handler without a screen.
    EXPECT_THROW(handler.SetLoadingScreenInstance(nullptr), Orvane::Common::ArgumentNullError);
    // Used directly instead of through a handler, so Init has never given this screen a loader.
    EXPECT_THROW(NullLoadingScreen().LoadSceneWithoutLoadingScreen("Home"), Orvane::Common::NullReferenceError);
}

TEST_F(SceneFlow, SceneLoadersAnswerFromTheEngineOrNothing) {
    // Additive keeps Start loaded beside Home, hence the count of 2 after the frame.
    loader->LoadScene("Home", LoadMode::Additive);
    tw.frames(1);
    EXPECT_EQ(loader->LevelCount(), 2) << "scenes loaded now";
    auto op = loader->LoadSceneAsync("Start", LoadMode::Single);
    // The limit of 30 frames turns a load that never finishes into a failed expectation instead of
    // an endless loop.
    for (int i = 0; i < 30 && !op->isDone(); ++i) tw.frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loader->LoadedLevelName(), "Start");
    // The single load replaced both earlier scenes, taking the count from 2 to 1.
    EXPECT_EQ(loader->LevelCount(), 1);

    NullSceneLoader none;
    EXPECT_EQ(none.LoadedLevelName(), "NullSceneLoader");
    EXPECT_EQ(none.LoadedLevelIndex() + none.LevelCount(), 0);
    // The real loader is asked after a frame, since a load would not show before then. It still
    // reports Start, so the null loader changed nothing.
    none.LoadScene("Home", LoadMode::Single);
    tw.frames(1);
    EXPECT_EQ(loader->LoadedLevelName(), "Start");
    auto empty = none.LoadSceneAsync(0, LoadMode::Single);
    // ASSERT stops the test here on a null handle, because the next line dereferences it.
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isDone());
    EXPECT_NE(empty, none.LoadSceneAsync(0, LoadMode::Single)) << "a new handle each time";
}

// A loading screen that is a scene component, registered through a checked reference.
struct ScreenComponent : engine::Component, RecordingScreen {
    COOKLING_COMPONENT(ScreenComponent, engine::Component)
};
COOKLING_DEFINE_COMPONENT(ScreenComponent)

TEST_F(SceneFlow, AComponentScreenIsReachedThroughACheckedReference) {
    engine::ObjectRef o = tw.world().createObject("LoadingScreen");
    auto& screen = o->addComponent<ScreenComponent>();
    // The handler shares ownership of the wrapper only; the component still belongs to its object
    // in the world and can go away first.
    handler.SetLoadingScreenInstance(std::make_shared<ComponentLoadingScreen<ScreenComponent>>(screen));
    EXPECT_EQ(screen.loader, loader) << "Init reached the component";
    handler.LoadSceneAndShowLoadingScreen("Home", true);
    EXPECT_EQ(screen.calls, "show Home ad; ");
    // From here on the test goes through the handler alone, as `screen` now refers to a component
    // whose object is being destroyed.
    tw.world().destroy(o);
    tw.frames(1);
    EXPECT_THROW(handler.ShowLoadingScreen(), engine::MissingObjectError) << "not freed memory";
}

}  // namespace
