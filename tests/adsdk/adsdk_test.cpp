// The ads SDK stand-in: what goes out for a request, the simulated network's fills, failures and
// latency, and the ads it draws (close button, countdown, parental gate).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adsdk/ad_view.h"
#include "adsdk/simulated_network.h"
#include "engine/input/input_system.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace adsdk;

// What the notices of one ad object said, in order.
struct Heard {
    std::vector<std::string> said;
    void listen(AdSlot& n) {
        n.OnAdLoaded.Add([this] { said.push_back("loaded"); });
        n.OnAdFailedToLoad.Add([this](const std::string& m) { said.push_back("failed: " + m); });
        n.OnAdOpening.Add([this] { said.push_back("opening"); });
        n.OnAdStarted.Add([this] { said.push_back("started"); });
        n.OnAdRewarded.Add(
            [this](const Reward& r) { said.push_back("rewarded " + r.Type + " " + std::to_string(int(r.Amount))); });
        n.OnAdClosed.Add([this] { said.push_back("closed"); });
        n.OnAdLeavingApplication.Add([this] { said.push_back("left"); });
    }
};

struct AdWorld : testkit::TestWorld {
    SimulatedNetwork& net() { return world().system<SimulatedNetwork>(); }
    AdWorld() {
        load(
            R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]}])");
        net().settings() = NetworkSettings{};
        net().settings().latency = 0.5;
    }
    AdView* view() { return world().findFirst<AdView>(); }
};

TEST(AdRequests, GoOutChildDirectedRatedGWithoutTargetingWhateverTheCallerAsked) {
    const std::vector<AdRequest> asked = {
        AdRequest::Builder().Build(),
        AdRequest::Builder()
            .AddTestDevice("T1")
            .AddKeyword("game")
            .SetGender(Gender::Female)
            .SetBirthday({2019, 5, 1})
            .TagForChildDirectedTreatment(false)
            .AddExtra("color_bg", "9B30FF")
            .Build(),
        AdRequest::Builder().TagForChildDirectedTreatment(true).Build(),
    };
    AdWorld w;
    MobileAds::ClearRecords();
    for (const AdRequest& r : asked) {
        InterstitialAd ad("unit");
        ad.LoadAd(r);
    }
    ASSERT_EQ(MobileAds::Records().size(), asked.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        const RequestRecord& rec = MobileAds::Records()[i];
        EXPECT_EQ(rec.asked.hasTargeting(), i == 1) << "the record keeps what was asked";
        EXPECT_TRUE(rec.sent.childDirected) << i;
        EXPECT_EQ(rec.sent.maxAdContentRating, "G") << i;
        EXPECT_EQ(rec.sent.adUnitId, "unit");
        EXPECT_EQ(rec.sent.testDevices, asked[i].testDevices);
    }
}

TEST(SimulatedNetwork, AnswersAfterItsLatencyFillingAtItsRateAndFailingWithItsMessagesInTurn) {
    struct Case {
        double fillRate;
        std::vector<std::string> answers;  // of four loads in a row
    };
    const std::vector<Case> cases = {
        {1, {"loaded", "loaded", "loaded", "loaded"}},
        {0, {"failed: No fill", "failed: Timeout", "failed: No fill", "failed: Timeout"}},
        {0.5, {"failed: No fill", "loaded", "failed: Timeout", "loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillRate);
        AdWorld w;
        w.net().settings().fillRate = c.fillRate;
        w.net().settings().failureMessages = {"No fill", "Timeout"};
        std::vector<std::string> answers;
        for (int i = 0; i < 4; ++i) {
            InterstitialAd ad("unit");
            Heard h;
            h.listen(ad.notices());
            ad.LoadAd(AdRequest::Builder().Build());
            w.seconds(0.4f);
            EXPECT_TRUE(h.said.empty()) << "nothing before the latency";
            w.seconds(0.2f);
            ASSERT_EQ(h.said.size(), 1u);
            answers.push_back(h.said.front());
            EXPECT_EQ(ad.IsLoaded(), h.said.front() == "loaded");
        }
        EXPECT_EQ(answers, c.answers);
    }
}

TEST(SimulatedNetwork, SettingsFilesWithMistakesAreRefusedNamingTheFileTheKeyAndWhatWasExpected) {
    struct Case {
        std::string json, message;
    };
    const std::vector<Case> cases = {
        {R"({"fillRate": 2})", "net.json: fillRate: expected a number from 0"},
        {R"({"latency": "slow"})", "net.json: latency: expected a number from 0"},
        {R"({"failureMessages": []})", "net.json: failureMessages: expected a non-empty list of strings"},
        {R"({"closeNeverComes": 1})", "net.json: closeNeverComes: expected true or false"},
        {R"({"fill": 1})", "net.json: fill: expected a known key"},
        {R"([1])", "net.json: expected a JSON object"},
    };
    for (const Case& c : cases) {
        try {
            NetworkSettings::parse(c.json, "net.json");
            ADD_FAILURE() << c.json << " was taken";
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    NetworkSettings s = NetworkSettings::parse(R"({"fillRate": 0.25, "closeNeverComes": true})", "net.json");
    EXPECT_EQ(s.fillRate, 0.25);
    EXPECT_TRUE(s.closeNeverComes);
    EXPECT_EQ(s.latency, NetworkSettings{}.latency) << "absent keys keep their defaults";
}

TEST(ShownAds, TheInterstitialCanBeClosedAfterTwoSecondsAndACloseThatNeverComesStillEndsTheAd) {
    for (bool neverComes : {false, true}) {
        SCOPED_TRACE(neverComes);
        AdWorld w;
        w.net().settings().closeNeverComes = neverComes;
        InterstitialAd ad("unit");
        Heard h;
        h.listen(ad.notices());
        ad.LoadAd(AdRequest::Builder().Build());
        w.seconds(0.6f);
        ad.Show();
        ASSERT_TRUE(w.view());
        EXPECT_FALSE(ad.IsLoaded()) << "an ad is shown once";
        w.seconds(1.9f);
        EXPECT_FALSE(w.view()->closeControl());
        w.seconds(0.2f);
        ASSERT_TRUE(w.view()->closeControl());
        w.click("AdInterstitial/Close");
        EXPECT_FALSE(w.view()) << "the ad is gone";
        std::vector<std::string> expected{"loaded", "opening"};
        if (!neverComes) expected.push_back("closed");
        EXPECT_EQ(h.said, expected);
    }
}

TEST(ShownAds, TheRewardedVideoCountsDownThenRewardsAndOffersItsClose) {
    AdWorld w;
    w.net().settings().videoSeconds = 3;
    w.net().settings().reward = {"star", 10};
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    video.LoadAd(AdRequest::Builder().Build(), "unit");
    w.seconds(0.6f);
    Heard h;
    h.listen(video.notices());
    video.Show();
    w.frames(1);
    EXPECT_EQ(w.comp<engine::Text>("AdRewardedVideo/Countdown").text, "3");
    w.seconds(1.5f);
    EXPECT_EQ(w.comp<engine::Text>("AdRewardedVideo/Countdown").text, "2");
    EXPECT_FALSE(w.view()->closeControl()) << "no close before the video has run";
    w.seconds(1.6f);
    EXPECT_EQ(h.said, (std::vector<std::string>{"opening", "started", "rewarded star 10"}));
    ASSERT_TRUE(w.view()->closeControl());
    w.click("AdRewardedVideo/Close");
    EXPECT_EQ(h.said.back(), "closed");
}

TEST(ParentalGate, APressOnTheAdLeavesTheGameOnlyAfterAGrownUpHoldsForThreeSeconds) {
    struct Case {
        float hold;  // seconds the gate's button is held; < 0: a tap beside it
        bool leaves;
    };
    const std::vector<Case> cases = {{-1, false}, {0.1f, false}, {2.8f, false}, {3.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        AdWorld w;
        InterstitialAd ad("unit");
        Heard h;
        h.listen(ad.notices());
        ad.LoadAd(AdRequest::Builder().Build());
        w.seconds(0.6f);
        ad.Show();
        w.frames(1);
        w.click("AdInterstitial/Ad");
        ASSERT_TRUE(w.world().find("AdInterstitial/Gate")) << "the press opens the gate";
        if (c.hold < 0) {
            w.click("AdInterstitial/Gate/Panel/Bar");  // beside the hold button: on the gate's backdrop
        } else {
            auto& in = w.world().system<engine::InputSystem>();
            engine::Vec2 at = w.screenOf("AdInterstitial/Gate/Panel/Hold");
            in.pointerDown(at);
            w.seconds(c.hold);
            in.pointerUp(at);
            w.frames(1);
        }
        EXPECT_EQ(std::count(h.said.begin(), h.said.end(), "left"), c.leaves ? 1 : 0);
        EXPECT_FALSE(w.world().find("AdInterstitial/Gate")) << "the gate closes either way";
        ASSERT_TRUE(w.view()) << "the ad stays";
    }
}

}  // namespace
