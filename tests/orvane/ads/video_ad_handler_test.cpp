// The rewarded-video entry point and the ad handler's logger, over the ads SDK stand-in.
#include <gtest/gtest.h>

#include <string>

#include "adsdk/ad_view.h"
#include "adsdk/simulated_network.h"
#include "orvane/ads/mediation_handler.h"
#include "orvane/ads/video_ad_handler.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace Orvane::Ads;
using adsdk::SimulatedNetwork;

// Listed as the first base of VideoWorld, so the modules that supply the scene's component types
// are loaded before the constructor body loads its scene.
struct Framework {
    Framework() { Orvane::LoadFrameworkModules(); }
};

// The order matters: the fill rate and the two-second video length are set before the load,
// because the mediation component requests its first video as the scene starts. With a fill rate
// of 0 that first request has already failed when the constructor returns.
struct VideoWorld : Framework, testkit::TestWorld {
    explicit VideoWorld(double fillRate = 1) {
        world().system<SimulatedNetwork>().settings() = adsdk::NetworkSettings{};
        world().system<SimulatedNetwork>().settings().fillRate = fillRate;
        world().system<SimulatedNetwork>().settings().videoSeconds = 2;
        load(R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]},
                 {"name": "Ads", "components": [{"type": "Pemb_MediationHandler", "Android_RewardVideo_id": "video"},
                                                {"type": "VideoAdHandler"}]}])");
        seconds(1);  // the first video is loaded (or has failed)
    }
    VideoAdHandler& handler() { return *VideoAdHandler::Instance; }
    // Watches the shown video to its end and closes it.
    void watch() {
        // Slightly longer than the 2 seconds set for a video, so it has run to its end before the
        // close button is clicked.
        seconds(2.2f);
        click("AdRewardedVideo/Close");
        seconds(1);  // the next video loads
    }
};

TEST(VideoAdHandler, WithoutALoadedVideoTheCallerHearsOfTheFailureAndANewVideoIsAskedFor) {
    VideoWorld w(0);
    int completed = 0, failed = 0;
    // The failure callback runs inside this call: the counters are checked without a frame in
    // between.
    w.handler().ShowRewardVideo([&] { ++completed; }, [&] { ++failed; }, nullptr);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(VideoAdHandler::callBack) << "nothing is kept for a video that never came";
    // The constructor's failed load wrote the same message, so it is cleared to let the next check
    // see only the new request.
    w.log().clear();
    w.seconds(1);
    EXPECT_TRUE(w.log().has("HandleRewardBasedVideoFailedToLoad event received with message: No fill"))
        << "a new video was asked for";
    w.handler().ShowRewardVideo([&] { ++completed; });
    EXPECT_EQ(completed + failed, 1) << "the one-callback form has no failure callback to run";
}

TEST(VideoAdHandler, EachWatchedVideoRewardsItsOwnCallerOnceAndEmptiesTheCallbacks) {
    VideoWorld w;
    std::vector<std::string> rewards;
    for (const char* who : {"first", "second"}) {
        ASSERT_TRUE(VideoAdHandler::IsRewardedVideoAvailable()) << who;
        // The name is captured by value, so each callback carries its own. The list then shows
        // which caller was rewarded and in what order, not just how many rewards there were.
        w.handler().ShowRewardVideo([&, who] { rewards.push_back(who); }, nullptr, nullptr);
        w.watch();
        EXPECT_FALSE(VideoAdHandler::callBack || VideoAdHandler::failedCallback || VideoAdHandler::startCallback);
    }
    EXPECT_EQ(rewards, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(w.log().count("VideAdhandler: -OnVideoCompleted"), 2);
}

TEST(VideoAdHandler, AVideoWhoseCloseNeverComesLeavesNoSecondHandlerForTheNextVideo) {
    VideoWorld w;
    // Set after the first video has loaded. The ad can still be clicked away, but its close notice
    // does not arrive, so any tidying that hangs on that notice is skipped.
    w.world().system<SimulatedNetwork>().settings().closeNeverComes = true;
    int rewarded = 0;
    w.handler().ShowRewardVideo([&] { ++rewarded; }, nullptr, nullptr);
    w.watch();
    Pemb_MediationHandler::Instance->RequestRewardBasedVideo();  // no close notice asked for one
    w.seconds(1);
    w.handler().ShowRewardVideo([&] { ++rewarded; }, nullptr, nullptr);
    w.watch();
    // A handler left over from the first video would run the second caller's callback twice and
    // bring the total to 3.
    EXPECT_EQ(rewarded, 2) << "each video rewards once";
}

TEST(VideoAdHandler, TheStartCallbackIsInPlaceWhenTheVideoStartsAndAShowWithoutOneKeepsTheLast) {
    VideoWorld w;
    bool seenAtStart = false;
    // Listens on the shared ad object to look at startCallback at the very moment the start notice
    // goes out. The id is needed to remove the listener again, since it refers to a local
    // variable.
    int id = adsdk::RewardBasedVideoAd::Instance().notices().OnAdStarted.Add(
        [&] { seenAtStart = bool(VideoAdHandler::startCallback); });
    w.handler().ShowRewardVideo(nullptr, nullptr, [] {});
    EXPECT_TRUE(seenAtStart) << "stored before the show";
    // A null start callback does not overwrite the stored one, so the callback from the previous
    // call is still there. A failed video clears it, as the last check shows.
    w.handler().ShowRewardVideo(nullptr, nullptr, nullptr);
    EXPECT_TRUE(VideoAdHandler::startCallback) << "kept";
    adsdk::RewardBasedVideoAd::Instance().notices().OnAdStarted.Remove(id);
    w.handler().OnVideoFailed("x");
    EXPECT_FALSE(VideoAdHandler::startCallback);
}

TEST(AdHandlerDebugger, LogsTheHandlersEventsOnceHoweverManyDebuggersTheScenesBring) {
    testkit::TestWorld w;
    Orvane::LoadFrameworkModules();
    // Two debuggers arrive together and a third with a later scene, covering copies in one scene
    // and copies across loads. If each of them subscribed, the single failure below would be
    // logged more than once.
    w.load(R"([{"name": "D1", "components": [{"type": "AdHandlerDebugger"}]},
               {"name": "D2", "components": [{"type": "AdHandlerDebugger"}]}])");
    w.frames(1);
    w.load(R"([{"name": "D3", "components": [{"type": "AdHandlerDebugger"}]}])", "Next");
    w.frames(1);
    // The null network fails the show during the call, so the event can be counted at once.
    // Neither callback is needed for it.
    Orvane::OrvaneManager::Advertisement()->ShowInterstitialAd(nullptr, nullptr);
    EXPECT_EQ(w.log().count("OnInterstitialAdShowFailed NullAdNetwork"), 1);
}

}  // namespace
