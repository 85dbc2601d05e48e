// The mediation components over the ads SDK stand-in: one instance, first-run volumes, the frame
// rate, interstitial reloads, the interstitial rules for children and what the second kind's
// targeted request really sends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "adsdk/ad_view.h"
#include "adsdk/simulated_network.h"
#include "engine/core/clock.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/overlay.h"
#include "orvane/ads/ad_breaks.h"
#include "orvane/ads/ad_history.h"
#include "orvane/ads/mediation_handler.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace Orvane::Ads;
using adsdk::AdKind;
using adsdk::MobileAds;
using adsdk::SimulatedNetwork;

// One scene object as JSON without the enclosing list, so each test wraps it in brackets before
// loading. It leaves out ShowTestSuite and gives three ids that requests can use.
const char* kPemb = R"({"name": "Ads", "components": [{"type": "Pemb_MediationHandler",
    "Android_App_id": "app", "Android_Interstitial_id": "inter", "Android_RewardVideo_id": "video"}]})";

// Exists for its constructor alone. Bases are built in the order they are listed, so naming this
// one ahead of TestWorld loads the framework modules before the world is made.
struct Framework {
    Framework() { Orvane::LoadFrameworkModules(); }
};

// Starts each test from known settings. The network settings belong to the world, but AdBreaks and
// the MobileAds records are reached through shared access and would carry a finished dish or old
// requests over from an earlier test. The scene is loaded later by the test, so the component's
// first requests already meet the chosen fill rate.
struct AdsWorld : Framework, testkit::TestWorld {
    explicit AdsWorld(double fillRate = 1) {
        world().system<SimulatedNetwork>().settings() = adsdk::NetworkSettings{};
        world().system<SimulatedNetwork>().settings().fillRate = fillRate;
        world().system<SimulatedNetwork>().settings().failureMessages = {"No fill"};
        AdBreaks::Shared().Reset();
        MobileAds::ClearRecords();
    }
    // Adds up the matching records since the constructor cleared them, so the component's own
    // requests at load are included.
    int requests(AdKind kind) const {
        int n = 0;
        for (auto& r : MobileAds::Records()) n += r.kind == kind;
        return n;
    }
    bool adShown() { return world().findFirst<adsdk::AdView>() != nullptr; }
};

TEST(Mediation, ALaterSceneBringsNoSecondComponentNorDoubledLogLines) {
    AdsWorld w;
    w.load(std::string("[") + kPemb + "]", "One");
    w.seconds(1);
    // The raw pointer is kept to compare identity after the second load, which tells the surviving
    // first component from a replacement.
    Pemb_MediationHandler* first = Pemb_MediationHandler::Instance.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(w.log().count("HandleInterstitialLoaded event received"), 1);

    w.load(std::string("[") + kPemb + "]", "Two");
    w.seconds(1);
    EXPECT_EQ(w.world().findAll<Pemb_MediationHandler>().size(), 1u);
    EXPECT_EQ(Pemb_MediationHandler::Instance.get(), first) << "the first one stays";
    EXPECT_EQ(w.requests(AdKind::Interstitial), 1) << "the copy asked for nothing";
    // Drops the lines from both loads, so the count below covers this one request. A second
    // subscriber to the same notice would make it 2.
    w.log().clear();
    first->RequestRewardBasedVideo();
    w.seconds(1);
    EXPECT_EQ(w.log().count("HandleRewardBasedVideoLoaded event received"), 1) << "one handler per notice";
}

TEST(Mediation, FirstRunVolumeDefaultsFillOnlyTheVolumesThePlayerHasNotStored) {
    struct Case {
        std::string name;
        std::function<void()> stored;
        float music, sound;
    };
    // A stored 0 counts as stored: with BGMVolume at 0 and no mark, only the sound volume gets the
    // default. In the last case the mark is already set, and the music reads 1 through the
    // fallback passed to GetFloat below.
    const std::vector<Case> cases = {
        {"fresh install", [] {}, 1, 1},
        {"volumes stored before the mark", [] { engine::PlayerPrefs::SetFloat("BGMVolume", 0.0f); }, 0, 1},
        {"a later run",
         [] {
             engine::PlayerPrefs::SetInt("SetVolume", 1);
             engine::PlayerPrefs::SetFloat("SoundVolume", 0.4f);
         },
         1, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own world, made before its values are stored and loaded after them,
        // because the component looks at the preferences when the scene brings it in.
        AdsWorld w;
        c.stored();
        w.load(std::string("[") + kPemb + "]");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SetVolume", 0), 1);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("BGMVolume", 1), c.music);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundVolume", 1), c.sound);
    }
}

TEST(Mediation, TheFrameRateLabelStartsAtZeroAndSettlesOnTheFrameRate) {
    AdsWorld w;
    w.load(std::string("[") + kPemb + "]");
    // Built on the stack and not attached to a scene object, so no frame reaches it and its label
    // shows the starting state.
    Pemb_MediationHandler fresh;
    EXPECT_EQ(fresh.FrameRateText(), "0 fps") << "no frame time yet, no infinite rate";
    w.seconds(10);
    EXPECT_EQ(Pemb_MediationHandler::Instance->FrameRateText(), "60 fps");
}

TEST(Mediation, BannersGoToTheBottomOnlyForBOTTOMAndGoBeforeAnInterstitialIsShown) {
    struct Case {
        std::string position;
        adsdk::AdPosition placed;
    };
    // The match is exact and case-sensitive: "bottom" and the empty string both end up at the top,
    // as does any other text tried here.
    const std::vector<Case> cases = {{"BOTTOM", adsdk::AdPosition::Bottom},
                                     {"bottom", adsdk::AdPosition::Top},
                                     {"TOP", adsdk::AdPosition::Top},
                                     {"", adsdk::AdPosition::Top}};
    AdsWorld w;
    w.load(std::string("[") + kPemb + "]");
    w.seconds(1);
    Pemb_MediationHandler& m = *Pemb_MediationHandler::Instance;
    for (const Case& c : cases) {
        m.RequestBanner(c.position);
        ASSERT_TRUE(m.bannerView);
        EXPECT_EQ(m.bannerView->slot()->position, c.placed) << c.position;
    }
    // Meets the conditions for an interstitial: a finished dish and an open break. The break lasts
    // as long as atBreak lives, so the variable has to stay in scope during the show.
    AdBreaks::Shared().PlayFinished();
    auto atBreak = AdBreaks::Shared().OpenBreak();
    m.ShowInterstitial();
    EXPECT_FALSE(m.bannerView) << "the banner goes before the interstitial";
}

TEST(Mediation, OnlyTheFirstTwoInterstitialFailuresAreRetried) {
    // A fill rate of 0 makes each load fail with the one configured message.
    AdsWorld w(0);
    w.load(std::string("[") + kPemb + "]");
    w.seconds(5);
    EXPECT_EQ(w.log().count("HandleInterstitialFailedToLoad event received with message: No fill"), 3);
    EXPECT_EQ(w.requests(AdKind::Interstitial), 3) << "the first request and two retries";
    // The counter goes up with each failure: 1 and 2 each lead to another request, 3 does not.
    // That gives three requests, and the five seconds above leave time for a fourth to show
    // itself.
    EXPECT_EQ(Pemb_MediationHandler::Instance->InterstitialFailedToLoadChecker, 3);
}

TEST(Mediation, NoInterstitialBeforeAFinishedDishOutsideABreakOrWithinThreeMinutesOfTheLast) {
    AdsWorld w;
    const auto noon = std::chrono::system_clock::from_time_t(1767441600);  // 3 Jan 2026 12:00 UTC
    // Ties the wall clock to the world's unscaled time, cut to whole seconds, so stepping frames
    // also moves the three-minute limit and the times in the history.
    engine::setClock([&] { return noon + std::chrono::seconds(int64_t(w.world().time().unscaledTime)); });
    w.load(std::string("[") + kPemb + "]");
    w.seconds(1);
    Pemb_MediationHandler& m = *Pemb_MediationHandler::Instance;
    // Opens a break for the length of one call. The local closes it on return, which is why the
    // direct ShowInterstitial call further down counts as outside a break.
    auto showAtBreak = [&] {
        auto atBreak = AdBreaks::Shared().OpenBreak();
        m.ShowInterstitial();
    };

    showAtBreak();
    EXPECT_TRUE(w.log().has("Interstitial held back: no dish finished yet"));
    EXPECT_FALSE(w.adShown());

    // Removes the first reason for holding back, so the next call can fail only on the missing
    // break.
    AdBreaks::Shared().PlayFinished();
    m.ShowInterstitial();
    EXPECT_TRUE(w.log().has("Interstitial held back: not at a break")) << "never in the middle of a step";
    EXPECT_FALSE(w.adShown());

    EXPECT_TRUE(AdHistory::All().empty()) << "no ad before a finished dish";
    showAtBreak();
    ASSERT_TRUE(w.adShown());
    // Cut to whole seconds in the same way as the clock above, so the recorded time can be
    // compared exactly.
    const int64_t shownAt = 1767441600 + int64_t(w.world().time().unscaledTime);
    EXPECT_EQ(AdHistory::All(), (std::vector<ShownAd>{{"interstitial", shownAt}})) << "kept for the parents";
    w.seconds(2.5f);
    w.click("AdInterstitial/Close");
    w.seconds(1);  // the next one is loaded
    ASSERT_TRUE(m.interstitial->IsLoaded());

    w.log().clear();
    // The ad was up for 2.5 seconds and the reload took 1, so this makes about 173.5 seconds since
    // the show. The log check matches just the leading "17" of that number. Ten more seconds give
    // 183.5, past the limit of 180, and whole-second times make the recorded gap 183.
    w.seconds(170);
    showAtBreak();
    EXPECT_TRUE(w.log().has("Interstitial held back: the last one was 17")) << w.log().infos().back();
    EXPECT_FALSE(w.adShown());
    w.seconds(10);
    showAtBreak();
    EXPECT_TRUE(w.adShown()) << "three minutes on";
    ASSERT_EQ(AdHistory::All().size(), 2u);
    EXPECT_EQ(AdHistory::All()[1].at - AdHistory::All()[0].at, 183) << "each when it came";
    // The clock lambda refers to w, so it must be dropped before the world goes away.
    engine::setClock({});
}

TEST(AdHistory, KeepsTheLatestFiftyAcrossRunsAndSkipsLinesThatAreNotRecords) {
    testkit::TestWorld w;  // a fresh settings store
    // A record is a kind, an "@" and a whole number of seconds. The four bad shapes are no "@", no
    // kind, no number, and a number with a letter after it. A space inside the kind is allowed.
    engine::PlayerPrefs::SetString(AdHistory::Key,
                                   "interstitial@100\nrubbish\n@5\nvideo@\nvideo@12x\n"
                                   "rewarded video@200\n");
    EXPECT_EQ(AdHistory::All(), (std::vector<ShownAd>{{"interstitial", 100}, {"rewarded video", 200}}));
    // These 60 join the two already stored, making 62. Keeping the last 50 drops both old ones and
    // the first ten new ones, so the list runs from 1000 + 10 to 1000 + 59.
    for (int i = 0; i < 60; ++i) AdHistory::Record({"interstitial", 1000 + i});
    std::vector<ShownAd> all = AdHistory::All();
    ASSERT_EQ(all.size(), AdHistory::Kept);
    EXPECT_EQ(all.front().at, 1010);
    EXPECT_EQ(all.back().at, 1059);
}

TEST(Mediation, TheSecondKindAsksForTargetingButTheSentRequestIsChildDirectedAndCarriesNone) {
    AdsWorld w;
    w.load(R"([{"name": "Ads", "components": [{"type": "TorvikMediationHandler"}]}])");
    w.frames(1);
    ASSERT_EQ(MobileAds::Records().size(), 2u) << "a rewarded video, then an interstitial";
    // Each record holds the request as the component asked for it and as it was sent. Both kinds
    // of ad must show the same change: childDirected is false when asked and true when sent, with
    // the rating set to G.
    for (const auto& r : MobileAds::Records()) {
        EXPECT_EQ(r.asked.keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(r.asked.gender, adsdk::Gender::Male);
        EXPECT_EQ(r.asked.childDirected, false);
        EXPECT_EQ(r.asked.extras.at("color_bg"), "9B30FF");
        EXPECT_TRUE(r.sent.childDirected);
        EXPECT_EQ(r.sent.maxAdContentRating, "G");
        EXPECT_EQ(r.sent.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    }
}

TEST(Mediation, TheDebugPanelIsOffInEveryShippedSceneAndDrawnOnlyWhenAskedFor) {
    for (const auto& entry : std::filesystem::directory_iterator(COOKLING_ASSETS_DIR "/scenes")) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t at = text.find("\"Pemb_MediationHandler\""); at != std::string::npos;
             at = text.find("\"Pemb_MediationHandler\"", at + 1)) {
            // Plain text search, not JSON parsing: the piece runs from the type name to the next
            // closing brace. The field must therefore follow the type, come before any nested
            // object and be spelled with exactly one space. A component that leaves it out fails
            // too.
            std::string component = text.substr(at, text.find('}', at) - at);
            EXPECT_NE(component.find("\"ShowTestSuite\": false"), std::string::npos) << entry.path();
        }
    }
    struct Case {
        bool showTestSuite, debugFlag, drawn;
    };
    // Either switch alone is enough to draw the panel, the scene's field or the static flag.
    for (const Case& c : std::vector<Case>{{false, false, false}, {false, true, true}, {true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.showTestSuite) + " " + std::to_string(c.debugFlag));
        AdsWorld w;
        // Static, so it outlives the world. It is set before the load and put back at the end of
        // each pass to keep it out of later tests.
        MediationHandlerBase::DebugPanel = c.debugFlag;
        w.load(std::string(R"([{"name": "Ads", "components": [{"type": "Pemb_MediationHandler", "ShowTestSuite": )") +
               (c.showTestSuite ? "true" : "false") + "}]}]");
        w.frames(2);
        engine::DrawList list;
        engine::overlay().draw(list);
        bool banner = false;
        // The panel is recognised by the caption of one of its buttons among the drawn texts.
        for (auto& cmd : list.commands) banner |= cmd.text == "Request\nBanner";
        EXPECT_EQ(banner, c.drawn);
        MediationHandlerBase::DebugPanel = false;
    }
}

}  // namespace
