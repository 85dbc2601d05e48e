// The ads SDK stand-in: what goes out for a request, the simulated network's fills, failures and
// latency, and the ads it draws (close button, countdown, parental gate).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adsdk/ad_view.h"
#include "adsdk/parental_gate.h"
#include "adsdk/simulated_network.h"
#include "engine/input/input_system.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace adsdk;

// What the notices of one ad object said, in order.
struct Heard {
    // Listeners append here in the order the notices come, so a test can compare the whole
    // sequence at once and also catch a notice too many.
    std::vector<std::string> said;
    // The lambdas hold this object's address, so a Heard must not be copied or moved once it
    // listens.
    void listen(AdSlot& n) {
        n.OnAdLoaded.Add([this] { said.push_back("loaded"); });
        n.OnAdFailedToLoad.Add([this](const std::string& m) { said.push_back("failed: " + m); });
        n.OnAdOpening.Add([this] { said.push_back("opening"); });
        n.OnAdStarted.Add([this] { said.push_back("started"); });
        // The cast keeps the text a whole number: a reward of {"star", 10} reads "rewarded star
        // 10".
        n.OnAdRewarded.Add(
            [this](const Reward& r) { said.push_back("rewarded " + r.Type + " " + std::to_string(int(r.Amount))); });
        n.OnAdClosed.Add([this] { said.push_back("closed"); });
        n.OnAdLeavingApplication.Add([this] { said.push_back("left"); });
    }
};

// The scene holds nothing but a camera, so an AdView found here comes from an ad the test has
// shown.
struct AdWorld : testkit::TestWorld {
    SimulatedNetwork& net() { return world().system<SimulatedNetwork>(); }
    AdWorld() {
        load(
            R"([{"name": "Main Camera", "transform": {"position": [0, 0, -100]}, "components": [{"type": "Camera"}]}])");
        // Defaults first, then one fixed latency, so a test states just what it changes. Tests
        // that leave fillRate alone count on the default to fill their load, and they run 0.6 s to
        // be past the 0.5 s latency before they use the ad.
        net().settings() = NetworkSettings{};
        net().settings().latency = 0.5;
    }
    // Null while no ad is on show, which is how the tests check that an ad has gone.
    AdView* view() { return world().findFirst<AdView>(); }
};

TEST(AdRequests, GoOutChildDirectedRatedGWithoutTargetingWhateverTheCallerAsked) {
    // The middle request carries targeting and asks for the child tag to be off. The two around it
    // have no targeting and differ in the tag, yet all three must go out with the same tag and
    // rating.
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
    // The records are shared by all ads, so they are emptied here to make record i belong to
    // asked[i].
    MobileAds::ClearRecords();
    for (const AdRequest& r : asked) {
        // The ad dies at the end of each pass and no frame is run, so the record must be made
        // within LoadAd and must outlive its ad.
        InterstitialAd ad("unit");
        ad.LoadAd(r);
    }
    // The loop below indexes the records by i, so a wrong count has to stop the test here.
    ASSERT_EQ(MobileAds::Records().size(), asked.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        const RequestRecord& rec = MobileAds::Records()[i];
        // The third request sets the child tag and still counts as having no targeting.
        EXPECT_EQ(rec.asked.hasTargeting(), i == 1) << "the record keeps what was asked";
        EXPECT_TRUE(rec.sent.childDirected) << i;
        EXPECT_EQ(rec.sent.maxAdContentRating, "G") << i;
        EXPECT_EQ(rec.sent.adUnitId, "unit");
        // Test devices are passed on unchanged: "T1" for the middle request, an empty list for the
        // others.
        EXPECT_EQ(rec.sent.testDevices, asked[i].testDevices);
    }
}

TEST(SimulatedNetwork, AnswersAfterItsLatencyFillingAtItsRateAndFailingWithItsMessagesInTurn) {
    struct Case {
        double fillRate;
        std::vector<std::string> answers;  // of four loads in a row
    };
    // At a rate of 0.5 the second and fourth loads fill. The messages move on with each failure,
    // not with each load: the third load is the second failure, so it says "Timeout".
    const std::vector<Case> cases = {
        {1, {"loaded", "loaded", "loaded", "loaded"}},
        {0, {"failed: No fill", "failed: Timeout", "failed: No fill", "failed: Timeout"}},
        {0.5, {"failed: No fill", "loaded", "failed: Timeout", "loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillRate);
        // A new world for each case starts the fill pattern and the turn of the messages from the
        // beginning.
        AdWorld w;
        w.net().settings().fillRate = c.fillRate;
        w.net().settings().failureMessages = {"No fill", "Timeout"};
        std::vector<std::string> answers;
        for (int i = 0; i < 4; ++i) {
            InterstitialAd ad("unit");
            Heard h;
            h.listen(ad.notices());
            ad.LoadAd(AdRequest::Builder().Build());
            // 0.4 s is short of the 0.5 s latency, and the 0.2 s that follow bring the total to
            // 0.6 s, just past it.
            w.seconds(0.4f);
            EXPECT_TRUE(h.said.empty()) << "nothing before the latency";
            w.seconds(0.2f);
            // Exactly one answer per load; the assertion also guards front() against an empty
            // list.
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
    // Each text is wrong in one way: out of range, wrong type, empty list, number for a boolean,
    // unknown key, not an object. The last message has no key because the whole document is at
    // fault.
    const std::vector<Case> cases = {
        {R"({"fillRate": 2})", "net.json: fillRate: expected a number from 0"},
        {R"({"latency": "slow"})", "net.json: latency: expected a number from 0"},
        {R"({"failureMessages": []})", "net.json: failureMessages: expected a non-empty list of strings"},
        {R"({"closeNeverComes": 1})", "net.json: closeNeverComes: expected true or false"},
        {R"({"fill": 1})", "net.json: fill: expected a known key"},
        {R"([1])", "net.json: expected a JSON object"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE is reached when parse returns instead of throwing. An exception of another
        // type passes this catch and GoogleTest reports it as a failure.
        try {
            NetworkSettings::parse(c.json, "net.json");
            ADD_FAILURE() << c.json << " was taken";
        } catch (const SettingsError& e) {
            // rfind from position 0 can match at the very start or not at all, so this is a
            // starts-with check; the table may leave off the end of a message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    NetworkSettings s = NetworkSettings::parse(R"({"fillRate": 0.25, "closeNeverComes": true})", "net.json");
    EXPECT_EQ(s.fillRate, 0.25);
    EXPECT_TRUE(s.closeNeverComes);
    // Compared with a default-constructed object rather than a number, so a changed default does
    // not break the test.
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
        // The close is looked for at 1.9 s and again at 2.1 s, leaving 0.1 s on either side of the
        // two seconds for the length of a frame.
        EXPECT_FALSE(w.view()->closeControl());
        w.seconds(0.2f);
        ASSERT_TRUE(w.view()->closeControl());
        w.click("AdInterstitial/Close");
        EXPECT_FALSE(w.view()) << "the ad is gone";
        // The view goes in both runs, but with closeNeverComes the list ends at "opening": the ad
        // leaves the screen without a "closed" notice.
        std::vector<std::string> expected{"loaded", "opening"};
        if (!neverComes) expected.push_back("closed");
        EXPECT_EQ(h.said, expected);
    }
}

TEST(ShownAds, TheRewardedVideoCountsDownThenRewardsAndOffersItsClose) {
    AdWorld w;
    w.net().settings().videoSeconds = 3;
    w.net().settings().reward = {"star", 10};
    // One shared object serves all rewarded videos, so the ad unit is given to LoadAd and not to a
    // constructor.
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    video.LoadAd(AdRequest::Builder().Build(), "unit");
    w.seconds(0.6f);
    // Listening starts after the load has been answered, so the expected list begins with
    // "opening" and has no "loaded".
    Heard h;
    h.listen(video.notices());
    video.Show();
    // The countdown rounds the time left upwards. One frame in, a little under 3 s is left and it
    // reads 3; after 1.5 s more, a little under 1.5 s is left and it reads 2, where rounding to
    // nearest would give 1.
    w.frames(1);
    EXPECT_EQ(w.comp<engine::Text>("AdRewardedVideo/Countdown").text, "3");
    w.seconds(1.5f);
    EXPECT_EQ(w.comp<engine::Text>("AdRewardedVideo/Countdown").text, "2");
    EXPECT_FALSE(w.view()->closeControl()) << "no close before the video has run";
    // 1.5 s and 1.6 s make 3.1 s, past the 3 s video. The reward is already heard here, before the
    // close is pressed, so it does not depend on closing.
    w.seconds(1.6f);
    EXPECT_EQ(h.said, (std::vector<std::string>{"opening", "started", "rewarded star 10"}));
    ASSERT_TRUE(w.view()->closeControl());
    w.click("AdRewardedVideo/Close");
    EXPECT_EQ(h.said.back(), "closed");
}

// An interstitial on show with its parental gate opened by a press on the ad.
struct GateWorld : AdWorld {
    // The AdWorld base is built before this member, so the world and its network settings are in
    // place when the ad loads.
    InterstitialAd ad{"unit"};
    Heard heard;
    GateWorld() {
        heard.listen(ad.notices());
        ad.LoadAd(AdRequest::Builder().Build());
        // Show needs a loaded ad, so the latency has to pass first; the frame after Show lets the
        // ad go through an update before the click is aimed at it.
        seconds(0.6f);
        ad.Show();
        frames(1);
        click("AdInterstitial/Frame/Creative");
    }
    ParentalGate* gate() { return world().findFirst<ParentalGate>(); }  // null once closed
    // A count rather than a yes or no, so that leaving twice for one pass would fail too.
    int left() const { return int(std::count(heard.said.begin(), heard.said.end(), "left")); }
    // Presses and lifts at the same point, then runs one frame so that the release has been dealt
    // with before the caller looks at the gate.
    void hold(engine::Vec2 at, float s) {
        auto& in = world().system<engine::InputSystem>();
        in.pointerDown(at);
        seconds(s);
        in.pointerUp(at);
        frames(1);
    }
    // Needs an open gate that has a key for this digit, since both pointers are followed
    // unchecked. The place is looked up afresh because the keys are dealt anew at each opening.
    engine::Vec2 keyAt(int digit) {
        return world().system<engine::InputSystem>().screenPointOf(*gate()->keyFor(digit));
    }
    // A key the answer does not name.
    int wrongDigit() {
        // Takes the lowest digit that has a key and is not in the answer. With keys 1, 3, 4, 7, 8,
        // 9 and the answer 3, 7 it gives 1. Six keys and a two-digit answer leave four to choose
        // from, so -1 is not expected.
        for (int d = 1; d <= 9; ++d)
            if (gate()->keyFor(d) && d != gate()->answer()[0] && d != gate()->answer()[1]) return d;
        return -1;
    }
};

TEST(ParentalGate, AsksInWordsForTwoOfItsDigitKeysAndDealsThemAnewEachTime) {
    GateWorld w;
    ASSERT_TRUE(w.gate()) << "the press on the ad opens the gate";
    // A copy, because the gate it comes from is cancelled further down and its answer is still
    // compared then.
    const std::vector<int> first = w.gate()->answer();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(
        w.comp<engine::Text>("AdInterstitial/Gate/Panel/Task").text,
        "Grown-ups: hold the " + ParentalGate::digitWord(first[0]) + ", then the " + ParentalGate::digitWord(first[1]));
    EXPECT_TRUE(w.gate()->keyFor(first[0]) && w.gate()->keyFor(first[1]));
    // The task text above is built with digitWord on the expected side too, so one word is checked
    // here against a literal.
    EXPECT_EQ(ParentalGate::digitWord(7), "seven");

    // Big keys for a grown-up's finger (9 mm across a 6-inch phone held upright), each taking its
    // own touch.
    auto& in = w.world().system<engine::InputSystem>();
    // Filled in rising digit order, so comparing two such lists place by place shows keys that
    // have traded places.
    std::vector<engine::Vec2> centres;
    for (int d = 1; d <= 9; ++d)
        if (engine::ObjectRef k = w.gate()->keyFor(d)) {
            EXPECT_GE(k->getComponent<engine::RectTransform>()->size().x, 231) << d;
            engine::Vec2 c = in.screenPointOf(*k);
            // A label or a neighbour lying over the middle of the key would be returned instead of
            // the key.
            EXPECT_EQ(in.hitTest(c), k) << "the key takes its own touch";
            centres.push_back(c);
        }
    // Six of the nine digits get a key; keyFor gives null for the other three.
    EXPECT_EQ(centres.size(), 6u);

    // Closed and opened again: other places, and (over a few openings) other digits.
    bool moved = false, other = false;
    // A fresh deal may repeat the last one by chance, so the two flags gather over four openings
    // instead of asking for a change each time.
    for (int i = 0; i < 4; ++i) {
        w.gate()->Cancel();
        w.click("AdInterstitial/Frame/Creative");
        ASSERT_TRUE(w.gate());
        // The order counts: 3, 7 and 7, 3 are different answers.
        other = other || w.gate()->answer() != first;
        std::vector<engine::Vec2> now;
        for (int d = 1; d <= 9; ++d)
            if (engine::ObjectRef k = w.gate()->keyFor(d)) now.push_back(in.screenPointOf(*k));
        moved = moved || now != centres;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(other);
}

TEST(ParentalGate, OnlyTheNamedKeysHeldInTurnLeaveTheGameAndAnythingElseClosesTheGate) {
    // Presses are named by their role because the digits are known only once a gate is open.
    // FirstAgain aims at the same key as FirstRight and just makes the table easier to read.
    enum Act { FirstRight, SecondRight, Wrong, FirstAgain, Backdrop, CloseButton, PanelBetweenKeys };
    struct Case {
        const char* what;
        std::vector<std::pair<Act, float>> presses;  // what is pressed, for how long
        bool leaves;
    };
    // A hold of 1.6 s is long enough for a key and 1.2 s is not, so the time needed lies between
    // them. A row marked false must also end with the gate closed.
    const std::vector<Case> cases = {
        {"both in turn", {{FirstRight, 1.6f}, {SecondRight, 1.6f}}, true},
        {"the panel between keys is neither",
         {{PanelBetweenKeys, 0.2f}, {FirstRight, 1.6f}, {SecondRight, 1.6f}},
         true},
        {"a tap on the right key", {{FirstRight, 0.2f}, {SecondRight, 1.6f}}, false},
        {"let go too soon", {{FirstRight, 1.6f}, {SecondRight, 1.2f}}, false},
        {"the second before the first", {{SecondRight, 1.6f}, {FirstRight, 1.6f}}, false},
        {"the first key twice", {{FirstRight, 1.6f}, {FirstAgain, 1.6f}}, false},
        {"a wrong key", {{Wrong, 1.6f}}, false},
        {"a wrong key after the first", {{FirstRight, 1.6f}, {Wrong, 1.6f}}, false},
        {"around the panel", {{Backdrop, 0.2f}}, false},
        {"its close button", {{CloseButton, 0.2f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateWorld w;
        ASSERT_TRUE(w.gate());
        // Taken while the gate is surely open, as it may be gone after the first press.
        const std::vector<int> answer = w.gate()->answer();
        const int wrong = w.wrongDigit();
        for (auto [act, seconds] : c.presses) {
            // An earlier press may have closed the gate, and keyAt would then follow a null
            // pointer. In "a tap on the right key" the 0.2 s tap closes it and the second press is
            // not made.
            if (!w.gate()) break;
            engine::Vec2 at;
            switch (act) {
            case FirstRight:
            case FirstAgain:
                at = w.keyAt(answer[0]);
                break;
            case SecondRight:
                at = w.keyAt(answer[1]);
                break;
            case Wrong:
                at = w.keyAt(wrong);
                break;
            case Backdrop:
                // A point 5 in from two edges of the screen, well outside the panel.
                at = {5, w.world().screenSize().y - 5};
                break;
            case CloseButton:
                at = w.screenOf("AdInterstitial/Gate/Close");
                break;
            case PanelBetweenKeys:
                at = w.screenOf("AdInterstitial/Gate/Panel/Bar");
                break;
            }
            w.hold(at, seconds);
        }
        // Passing raises the notice exactly once; a refused gate raises none.
        EXPECT_EQ(w.left(), c.leaves ? 1 : 0);
        EXPECT_FALSE(w.gate()) << "the gate is closed";
        ASSERT_TRUE(w.view()) << "the ad stays";
    }
}

TEST(ParentalGate, HoldingOneSpotTappingEverywhereAndRandomFingersNeverPass) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        GateWorld w;
        // The random presses below draw from this same generator, so a failing seed, named in the
        // trace, can be run again with the same fingers.
        w.world().random().seed(seed);
        // Opens a gate only if none is open. The assertion returns from the lambda alone, which is
        // why the lambda returns nothing.
        auto reopen = [&] {
            if (!w.gate()) w.click("AdInterstitial/Frame/Creative");
            ASSERT_TRUE(w.gate());
        };
        reopen();
        const engine::Vec2 screen = w.world().screenSize();
        // Holding for good: on each key, on the middle of the screen, where the ad was pressed.
        std::vector<engine::Vec2> spots{screen * 0.5f, w.screenOf("AdInterstitial/Frame/Creative")};
        // Six keys join the two fixed spots. The places come from this one gate; later gates are
        // dealt anew, so the same place may hold another digit or none.
        for (int d = 1; d <= 9; ++d)
            if (engine::ObjectRef k = w.gate()->keyFor(d))
                spots.push_back(w.world().system<engine::InputSystem>().screenPointOf(*k));
        for (engine::Vec2 at : spots) {
            if (w.gate()) w.gate()->Cancel();  // each hold on a gate of its own
            reopen();
            // 8 s is five times the 1.6 s that satisfies a key, so this checks that one unbroken
            // hold cannot stand for both keys.
            w.hold(at, 8);
        }
        // A grid of taps over the whole screen, the gate opened again whenever it closes.
        for (float y = 0.03f; y < 1; y += 0.07f)
            for (float x = 0.02f; x < 1; x += 0.05f) {
                // The grid has 14 rows and 20 columns, 280 taps of 0.1 s. A tap often closes the
                // gate, and without reopening the later ones would land on the ad.
                reopen();
                w.hold({screen.x * x, screen.y * y}, 0.1f);
            }
        // Fingers at random: presses of up to a second, slides, anywhere.
        engine::Random& r = w.world().random();
        for (int i = 0; i < 150; ++i) {
            reopen();
            engine::Vec2 a{r.range(0.0f, screen.x), r.range(0.0f, screen.y)};
            auto& in = w.world().system<engine::InputSystem>();
            in.pointerDown(a);
            // At most 1 s, less than the 1.2 s already too short in the test above, so even a
            // lucky hit on the right key cannot count.
            w.seconds(r.range(0.02f, 1.0f));
            in.pointerMove(a + engine::Vec2{r.range(-80.0f, 80.0f), r.range(-80.0f, 80.0f)});
            w.frames(1);
            in.pointerUp(a);
            w.frames(1);
        }
        // The count can only grow, so one look at the end covers the holds, the taps and the
        // random presses.
        EXPECT_EQ(w.left(), 0);
    }
}

}  // namespace
