// The framework bootstrap, end to end: each test runs in a fresh process, over the spy back ends
// (see spy_services.h) and the real null ad network, scene loader and null loading screen.
#include <gtest/gtest.h>

#include "orvane/ads/single_advertisement_handler.h"
#include "orvane/analytics/analytics_behaviour.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "tests/orvane/bootstrap/spy_services.h"
#include "tests/testkit/testkit.h"

namespace {

using Orvane::OrvaneManager;

TEST(Bootstrap, TheFirstReadOfAnyMemberBuildsAllFourInOrder) {
    // OrvaneManager keeps its services in static state and builds them once per process, so only a
    // new process can observe a first read.
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        auto analytics = OrvaneManager::AnalyticsHandler();
        ASSERT_TRUE(analytics);
        // The complete log is compared, which fixes the order: ads, then local notifications,
        // created and switched on, then analytics. The loading screen writes no line of its own
        // and is checked through its links below.
        EXPECT_EQ(tw.log().infos(), (std::vector<std::string>{
                                        "SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork",
                                        "spy: local created",
                                        "spy: local enabled on",
                                        "spy: analytics created",
                                    }));
        auto ads = OrvaneManager::Advertisement();
        auto loading = OrvaneManager::LoadingScreenHandler();
        ASSERT_TRUE(ads && loading && OrvaneManager::NotificationHandler());
        EXPECT_EQ(ads->AdHandler()->Identifier(), "Single");

        // The casts give null for any other type, so they prove which implementations were wired
        // in. The assertion has to come before screen is used.
        auto* screen = dynamic_cast<Orvane::LoadingScreen::Api::NullLoadingScreen*>(loading->LoadingScreen().get());
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(dynamic_cast<Orvane::LoadingScreen::Api::SceneLoader*>(screen->SceneLoader().get()), nullptr);
        EXPECT_EQ(screen->AdHandler(), ads->AdHandler()) << "the raw handler, not the facade";
        EXPECT_EQ(screen->AnalyticsHandler(), analytics);

        EXPECT_EQ(OrvaneManager::AnalyticsHandler(), analytics) << "later reads return the same objects";
        EXPECT_EQ(tw.log().count("SingleAdvertisementHandler"), 1);
    });
}

TEST(Bootstrap, AFailureReachesTheFirstCallerAndStaysForEveryLaterUse) {
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        // Must be set before the first read, since that read runs the whole bootstrap.
        spies::SpyLocalNotification::refuse = true;
        // Runs one read and returns the text of its exception, or "no error", so that three
        // different getters can be compared with the same message.
        auto messageOf = [](auto read) -> std::string {
            try {
                read();
            } catch (const std::exception& e) {
                return e.what();
            }
            return "no error";
        };
        EXPECT_EQ(messageOf([] { OrvaneManager::NotificationHandler(); }), "spy refuses");
        spies::SpyLocalNotification::refuse = false;  // even a later success would not be tried
        // The ad handler was built before the notification step failed, yet reading it throws too:
        // one failed step makes all the services unavailable, not just its own.
        EXPECT_EQ(messageOf([] { OrvaneManager::Advertisement(); }), "spy refuses");
        EXPECT_EQ(messageOf([] { OrvaneManager::AnalyticsHandler(); }), "spy refuses");
        EXPECT_EQ(spies::SpyLocalNotification::attempts, 1) << "the bootstrap ran once";
        // The ad step ran before the failure and was not repeated by the later reads.
        EXPECT_EQ(tw.log().count("SingleAdvertisementHandler - network"), 1);
        EXPECT_FALSE(tw.world().find("AnalyticsBehaviourSession")) << "nothing after the failing step ran";
    });
}

TEST(Bootstrap, AnInterstitialThroughTheFacadeFailsAtOnceOverTheNullNetwork) {
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        std::string trace;
        auto& ads = *OrvaneManager::Advertisement();
        EXPECT_TRUE(tw.log().has("SingleAdvertisementHandler - network Orvane.Ads.Api.NullAdNetwork"));
        EXPECT_NE(dynamic_cast<Orvane::Ads::Impl::SingleAdvertisementHandler*>(ads.AdHandler().get()), nullptr);
        std::string heard;
        // Subscribes on the raw handler while the show goes through the facade, so one call checks
        // both the event with its message and the caller's own callback.
        ads.AdHandler()->OnInterstitialAdShowFailed += [&](const std::string& m) { heard += m; };
        ads.ShowInterstitialAd([&] { trace += "closed "; }, [&] { trace += "failed "; });
        EXPECT_EQ(trace, "failed ");
        EXPECT_EQ(heard, "NullAdNetwork");
        // The callbacks are success, closed and failed, in that order. The trace is not cleared in
        // between, so the second "failed " is this call's and shows that neither of the others
        // ran.
        ads.ShowRewardedVideoAd(
            "shop", [&] { trace += "success "; }, [&] { trace += "closed "; }, [&] { trace += "failed "; });
        EXPECT_EQ(trace, "failed failed ");
    });
}

TEST(Bootstrap, SceneRequestsGoThroughTheNullLoadingScreenToTheEngine) {
    spies::inFreshProcess([] {
        testkit::TestWorld tw;
        // Only registers Home under its name; the world starts in Start, so the change of scene
        // can be seen.
        tw.addScene("Home", R"([{"name": "HomeMarker"}])");
        tw.load(R"([{"name": "StartMarker"}])", "Start");
        // The screen hit is logged during the call, but the switch itself takes effect on the next
        // frame, hence the single frame before the active scene is checked.
        OrvaneManager::LoadingScreenHandler()->LoadSceneAndShowLoadingScreen("Home", false);
        EXPECT_TRUE(tw.log().has("spy: screen Home"));
        tw.frames(1);
        EXPECT_EQ(tw.scenes().activeSceneName(), "Home");
        EXPECT_TRUE(tw.world().find("HomeMarker"));
    });
}

TEST(AnalyticsSession, OneSessionObjectStartsBeforeItsFirstFrameAndStopsWhenDestroyed) {
    spies::inFreshProcess([] {
        // Held by pointer so that the test can destroy the world halfway and watch the session
        // stop.
        auto tw = std::make_unique<testkit::TestWorld>();
        OrvaneManager::AnalyticsHandler();
        auto sessions = tw->world().findAll<Orvane::Analytics::Api::AnalyticsBehaviourSession>();
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_EQ(sessions[0]->name(), "AnalyticsBehaviourSession");
        EXPECT_EQ(sessions[0]->object().components().size(), 1u);
        // Creating the object does not start the session. The first stepped frame does, and later
        // frames and loads do not start it again.
        EXPECT_EQ(tw->log().count("spy: start session"), 0);
        tw->frames(1);
        EXPECT_EQ(tw->log().count("spy: start session"), 1);
        tw->load(R"([{"name": "Other"}])", "Other");
        tw->frames(2);
        EXPECT_TRUE(tw->world().find("AnalyticsBehaviourSession")) << "survives scene loads";
        EXPECT_EQ(tw->log().count("spy: start session"), 1);

        // The world's own log goes away with the world, so a separate capture has to be in place
        // before the reset to catch the stop line.
        testkit::LogCapture log;
        tw.reset();
        EXPECT_EQ(log.count("spy: stop session"), 1);
    });
}

}  // namespace
