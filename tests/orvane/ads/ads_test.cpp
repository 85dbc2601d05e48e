// Ad service null objects, the facade and the single-network handler.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "orvane/ads/ad_factories.h"
#include "orvane/ads/module.h"
#include "orvane/ads/null_ads.h"
#include "orvane/ads/single_advertisement_handler.h"
#include "tests/testkit/testkit.h"

namespace {

using namespace Orvane::Ads::Api;
using Orvane::Ads::Impl::SingleAdvertisementHandler;

// Callbacks that write what they are into one trace.
struct Trace {
    std::string text;
    // The callback keeps a pointer to this Trace, so the Trace must stay alive and in place for as
    // long as a handler or network may still run it.
    Callback cb(const char* what) {
        return [this, what] { text += std::string(what) + " "; };
    }
};

// Every event of an event holder, by name.
template <class T>
std::map<std::string, AdEvent*> eventsOf(T& t) {
    // The pointers lead into t and are good while t lives. The map sorts by name, so walking it
    // follows the alphabet and not the order written here.
    return {{"OnBannerAdLoaded", &t.OnBannerAdLoaded},
            {"OnBannerAdError", &t.OnBannerAdError},
            {"OnInterstitialAdAvailable", &t.OnInterstitialAdAvailable},
            {"OnInterstitialAdShow", &t.OnInterstitialAdShow},
            {"OnInterstitialAdHide", &t.OnInterstitialAdHide},
            {"OnInterstitialAdShowFailed", &t.OnInterstitialAdShowFailed},
            {"OnInterstitialAdFetchFailed", &t.OnInterstitialAdFetchFailed},
            {"OnRewardedVideoAdAvailable", &t.OnRewardedVideoAdAvailable},
            {"OnRewardedVideoAdShow", &t.OnRewardedVideoAdShow},
            {"OnRewardedVideoAdHide", &t.OnRewardedVideoAdHide},
            {"OnRewardedVideoAdShowFailed", &t.OnRewardedVideoAdShowFailed},
            {"OnRewardedVideoAdFetchFailed", &t.OnRewardedVideoAdFetchFailed},
            {"OnRewardedVideoAdResultComplete", &t.OnRewardedVideoAdResultComplete}};
}

// Listens to every event and writes "Event(message)" per notice.
template <class T>
std::shared_ptr<std::string> listenToAll(T& t) {
    // Each listener holds a share of the string, so it stays valid however long the events keep
    // their listeners.
    auto heard = std::make_shared<std::string>();
    // The name is copied into the lambda by an init capture because the map is a temporary that
    // ends with the loop, while the listeners stay on the events.
    for (auto& [name, event] : eventsOf(t))
        *event += [heard, name = name](const std::string& m) { *heard += name + "(" + m + ") "; };
    return heard;
}

// The order in the trace is part of the check: closed comes before failed, and success is missing
// even for the tagged rewarded request. The untagged rewarded request runs none of its three
// callbacks, and empty callbacks must be accepted.
TEST(NullAdHandler, ReportsClosedThenFailedAtOnce) {
    NullAdHandler h;
    struct Case {
        const char* name;
        std::function<void(Trace&)> request;
        std::string expected;
    };
    const Case cases[] = {
        {"interstitial", [&](Trace& t) { h.ShowInterstitialAd(t.cb("closed"), t.cb("failed")); }, "closed failed "},
        {"tagged interstitial", [&](Trace& t) { h.ShowInterstitialAd("menu", t.cb("closed"), t.cb("failed")); },
         "closed failed "},
        {"tagged rewarded",
         [&](Trace& t) { h.ShowRewardedVideoAd("shop", t.cb("success"), t.cb("closed"), t.cb("failed")); },
         "closed failed "},
        {"untagged rewarded", [&](Trace& t) { h.ShowRewardedVideoAd(t.cb("success"), t.cb("closed"), t.cb("failed")); },
         ""},
        {"absent callbacks", [&](Trace&) { h.ShowInterstitialAd({}, {}); }, ""},
    };
    for (const Case& c : cases) {
        Trace t;
        c.request(t);
        EXPECT_EQ(t.text, c.expected) << c.name;
    }
    EXPECT_EQ(h.Identifier(), "Null");
}

// Listening to all the events makes each expected text a check on silence too: a second notice, or
// one of another kind, would lengthen it. The message in brackets is the network's own name.
TEST(NullAdNetwork, RaisesOnlyTheFailureOfEachRequestAndHasNoAds) {
    struct Case {
        const char* name;
        std::function<void(NullAdNetwork&)> call;
        std::string expected;
    };
    const Case cases[] = {
        {"preload interstitial", [](NullAdNetwork& n) { n.PreloadInterstitialAd(); },
         "OnInterstitialAdFetchFailed(NullAdNetwork) "},
        {"preload tagged interstitial", [](NullAdNetwork& n) { n.PreloadInterstitialAd("x"); },
         "OnInterstitialAdFetchFailed(NullAdNetwork) "},
        {"show interstitial", [](NullAdNetwork& n) { n.ShowInterstitialAd("x"); },
         "OnInterstitialAdShowFailed(NullAdNetwork) "},
        {"preload rewarded", [](NullAdNetwork& n) { n.PreloadRewardedVideoAd(); },
         "OnRewardedVideoAdFetchFailed(NullAdNetwork) "},
        {"show rewarded", [](NullAdNetwork& n) { n.ShowRewardedVideoAds(); },
         "OnRewardedVideoAdShowFailed(NullAdNetwork) "},
        {"show tagged rewarded", [](NullAdNetwork& n) { n.ShowRewardedVideoAds("y"); },
         "OnRewardedVideoAdShowFailed(NullAdNetwork) "},
        {"banners", [](NullAdNetwork& n) { n.ShowBannerAd(), n.HideBannerAd(), n.DestroyBannerAd(), n.Init({1}); }, ""},
    };
    for (const Case& c : cases) {
        NullAdNetwork n;
        auto heard = listenToAll(n);
        c.call(n);
        EXPECT_EQ(*heard, c.expected) << c.name;
    }
    // A fresh network without listeners, since those in the loop all had some attached.
    NullAdNetwork n;
    n.PreloadInterstitialAd();  // nobody listens: nothing happens
    EXPECT_FALSE(n.IsBannerAdAvailable() || n.IsInterstitialAdAvailable() || n.IsInterstitialAdAvailable("t") ||
                 n.IsRewardedVideoAvailable() || n.IsRewardedVideoAvailable("t"));
}

// A handler that records the requests reaching it.
struct RecordingHandler : NullAdHandler {
    std::string calls;
    // Kept instead of run, so that the test decides when they fire and can tell that the facade
    // handed over the caller's own callbacks.
    Callback success, closed, failed;
    // Replaces the base's behaviour of running closed and failed at once, so the trace stays empty
    // until the test runs the stored callbacks.
    void ShowRewardedVideoAd(std::string_view tag, Callback s, Callback c, Callback f) override {
        calls += "tagged rewarded " + std::string(tag) + "; ";
        success = s, closed = c, failed = f;
    }
    void ShowBannerAd() override { calls += "banner; "; }
    void PreloadInterstitialAd() override { calls += "preload interstitial; "; }
};

TEST(OrvaneAdvertisement, ForwardsToItsHandlerUnchanged) {
    auto handler = std::make_shared<RecordingHandler>();
    OrvaneAdvertisement ads(handler);
    EXPECT_EQ(ads.AdHandler(), handler);
    Trace t;
    ads.ShowRewardedVideoAd("level-end", t.cb("success"), t.cb("closed"), t.cb("failed"));
    ads.ShowBannerAd();
    ads.PreloadInterstitialAd();
    EXPECT_EQ(handler->calls, "tagged rewarded level-end; banner; preload interstitial; ");
    handler->success(), handler->closed(), handler->failed();
    EXPECT_EQ(t.text, "success closed failed ") << "the same callbacks arrive";
}

// ---- the single-network handler ------------------------------------------------------------

// A network that records every call. Like the null network it fails every preload and show
// inside the call, unless told otherwise; a test can also raise any notice itself.
struct ScriptedNetwork : NullAdNetwork {
    // On by default because the handler already preloads in its constructor, before a test body
    // can change the flag.
    bool failPreloads = true;
    // Governs interstitial shows; rewarded shows are recorded without raising a failure, whatever
    // this says.
    bool failShows = true;
    std::vector<std::string> calls;

    // The untagged forms record a bare word and the tagged forms a word with a trailing space
    // before the tag. A tagged call with an empty tag would therefore read "preload " and not
    // "preload", which lets a test see which of the two overloads the handler chose.
    void PreloadInterstitialAd() override { PreloadInterstitialAd("", "preload"); }
    void PreloadInterstitialAd(std::string_view tag) override { PreloadInterstitialAd(tag, "preload "); }
    void ShowInterstitialAd() override { ShowInterstitialAd("", "show"); }
    void ShowInterstitialAd(std::string_view tag) override { ShowInterstitialAd(tag, "show "); }
    void PreloadRewardedVideoAd() override { PreloadRewardedVideoAd("", "preload video"); }
    void PreloadRewardedVideoAd(std::string_view tag) override { PreloadRewardedVideoAd(tag, "preload video "); }
    void ShowRewardedVideoAds() override { ShowRewardedVideoAds("", "show video"); }
    void ShowRewardedVideoAds(std::string_view tag) override { ShowRewardedVideoAds(tag, "show video "); }

    // Tests note calls.size() as a mark and later pass it here, so they see just the calls made
    // after that point. With the mark at 2, the two preloads of the handler's construction are
    // left out.
    std::string since(std::size_t from) const {
        std::string out;
        for (std::size_t i = from; i < calls.size(); ++i) out += calls[i] + "; ";
        return out;
    }

private:
    void call(const char* what, std::string_view tag, bool fail, AdEvent& failure) {
        // Recorded before the failure is raised, because listeners may call back into this network
        // from inside Raise. The list then shows a call ahead of the retries it caused.
        calls.push_back(what + std::string(tag));
        if (fail) failure.Raise("net");
    }
    void PreloadInterstitialAd(std::string_view tag, const char* what) {
        call(what, tag, failPreloads, OnInterstitialAdFetchFailed);
    }
    void ShowInterstitialAd(std::string_view tag, const char* what) {
        call(what, tag, failShows, OnInterstitialAdShowFailed);
    }
    void PreloadRewardedVideoAd(std::string_view tag, const char* what) {
        call(what, tag, failPreloads, OnRewardedVideoAdFetchFailed);
    }
    void ShowRewardedVideoAds(std::string_view tag, const char* what) {
        // Passes false, so a rewarded show reports nothing by itself and the test raises its
        // result, hide or failure by hand.
        call(what, tag, false, OnRewardedVideoAdShowFailed);
    }
};

// Ignores the name and arguments asked for and returns the one network it was given, so a test
// shares with the handler the very object it raises notices on.
struct GivenNetwork : IAdNetworkFactory {
    std::shared_ptr<IAdNetwork> network;
    std::shared_ptr<IAdNetwork> GetService(std::optional<std::string_view>, const engine::ClassArgs&) override {
        return network;
    }
};

std::shared_ptr<IAdNetworkFactory> factoryOf(std::shared_ptr<IAdNetwork> n) {
    auto f = std::make_shared<GivenNetwork>();
    f->network = std::move(n);
    return f;
}

class SingleHandler : public ::testing::Test {
protected:
    testkit::LogCapture quiet;  // the handler's construction line
    std::shared_ptr<ScriptedNetwork> network = std::make_shared<ScriptedNetwork>();
    // Declared last because its initializer needs the network, and its constructor makes the first
    // preloads and writes the line that quiet captures. Members are destroyed in reverse, so the
    // handler goes before the network.
    std::unique_ptr<SingleAdvertisementHandler> handler{new SingleAdvertisementHandler(factoryOf(network))};
};

TEST_F(SingleHandler, ConstructionPreloadsBothKindsAndUsesUpTheirFetchForwarders) {
    EXPECT_EQ(network->since(0), "preload; preload video; ");
    // Attached after construction, so these listeners miss the two failures raised there. The two
    // preloads below fail again at the network, but the handler has no forwarder left to pass that
    // on.
    auto heard = listenToAll(*handler);
    handler->PreloadInterstitialAd();
    handler->PreloadRewardedVideoAd();
    EXPECT_EQ(*heard, "") << "the only fetch-failed forwarders fired during construction";
    EXPECT_EQ(handler->Identifier(), "Single");
}

TEST_F(SingleHandler, ForwardersPassOnlyTheFirstNoticeOfEachKind) {
    auto heard = listenToAll(*handler);
    // Two rounds of the same three notices: the second must add nothing, and a spent forwarder of
    // one kind must not use up another's.
    for (int i = 0; i < 2; ++i) {
        network->OnBannerAdLoaded.Raise("net");
        network->OnInterstitialAdAvailable.Raise("net");
        network->OnRewardedVideoAdResultComplete.Raise("net");
    }
    EXPECT_EQ(*heard, "OnBannerAdLoaded(net) OnInterstitialAdAvailable(net) OnRewardedVideoAdResultComplete(net) ");
}

TEST_F(SingleHandler, ShowRequestsRunTheirCallbacksFromTheNetworksNotices) {
    // With preloads still failing, the re-preload after a hide would raise a fetch failure and run
    // the requests' failed callbacks once more, spoiling the traces below.
    network->failPreloads = false;
    Trace first, second;
    handler->ShowInterstitialAd(first.cb("closed"), first.cb("failed"));
    EXPECT_EQ(first.text, "failed ") << "the null network fails the show at once";
    handler->ShowInterstitialAd("menu", second.cb("closed"), second.cb("failed"));
    EXPECT_EQ(second.text, "failed ");

    std::size_t mark = network->calls.size();
    // The failed shows used up the show-failed watchers but not these. That first.text has a
    // single "failed " although two shows failed proves its own show-failed watcher was gone by
    // the second.
    network->OnInterstitialAdHide.Raise("net");  // both requests' hide watchers are still attached
    EXPECT_EQ(first.text, "failed closed ");
    EXPECT_EQ(second.text, "failed closed ");
    EXPECT_EQ(network->since(mark), "preload; preload menu; ") << "each hide preloads with its own tag";
    network->OnInterstitialAdHide.Raise("net");
    EXPECT_EQ(first.text, "failed closed ") << "a watcher runs once";

    Trace video;
    // The scripted network stays silent on this show, so the trace comes from the three notices
    // raised next. One outcome does not detach the watchers of the others: all three callbacks
    // run, in the order raised.
    handler->ShowRewardedVideoAd("shop", video.cb("success"), video.cb("closed"), video.cb("failed"));
    network->OnRewardedVideoAdResultComplete.Raise("net");
    network->OnRewardedVideoAdHide.Raise("net");
    network->OnRewardedVideoAdShowFailed.Raise("net");
    EXPECT_EQ(video.text, "success closed failed ");
}

TEST_F(SingleHandler, TagsSelectTheNetworkOperation) {
    network->failPreloads = network->failShows = false;  // no notices: only the calls show
    std::size_t mark = network->calls.size();
    handler->ShowInterstitialAd("", {}, {});
    handler->ShowInterstitialAd("menu", {}, {});
    handler->ShowRewardedVideoAd("", {}, {}, {});
    handler->ShowRewardedVideoAd("shop", {}, {}, {});
    handler->PreloadInterstitialAd("");
    handler->PreloadRewardedVideoAd("");
    handler->PreloadRewardedVideoAd("shop");
    // Empty tags come out as "show" and "preload" without a trailing space, which proves that the
    // handler turned them into the untagged calls.
    EXPECT_EQ(network->since(mark),
              "show; show menu; show video; show video shop; preload; preload video; preload video shop; ");
}

// Fetch-failed watchers of many requests meet a network that fails every preload inside the
// preload call: each watcher runs once, and the re-preloads they start stay within RetryTimes
// until a tagged show resets the count.
TEST_F(SingleHandler, FetchFailureRetriesAreBoundedAndNeverRecurse) {
    Trace t;
    // There must be enough requests to use up the retry count, or the total checked below could
    // not reach 1 + RetryTimes.
    constexpr int requests = 8;
    for (int i = 0; i < requests; ++i) handler->ShowInterstitialAd({}, t.cb("failed"));
    // Each show has already failed once and written "failed "; dropping those leaves just the
    // fetch failures to count.
    t.text.clear();

    std::size_t mark = network->calls.size();
    // This preload fails inside the call and sets off the waiting watchers, whose re-preloads fail
    // inside it too. By the time it returns, the whole chain has ended.
    handler->PreloadInterstitialAd();
    std::string failed;
    for (int i = 0; i < requests; ++i) failed += "failed ";
    EXPECT_EQ(t.text, failed) << "every request is told once";
    EXPECT_EQ(network->calls.size() - mark, 1u + SingleAdvertisementHandler::RetryTimes);

    mark = network->calls.size();
    // No watcher is left from the eight requests, so this failure starts nothing. The show after
    // it adds a watcher, but the last preload still goes without a retry because the count is used
    // up.
    handler->PreloadInterstitialAd();
    handler->ShowInterstitialAd({}, t.cb("again"));  // untagged: the count stays used up
    handler->PreloadInterstitialAd();
    EXPECT_EQ(network->since(mark), "preload; show; preload; ");

    handler->ShowInterstitialAd("menu", {}, t.cb("tagged"));  // resets the count
    // Marked after the tagged show, so "show menu" is not in the list. The preload fails, the new
    // watcher retries once with its tag, and that retry fails with no watcher left to answer it.
    mark = network->calls.size();
    handler->PreloadInterstitialAd();
    EXPECT_EQ(network->since(mark), "preload; preload menu; ") << "a retry is allowed again, with the request's tag";
}

TEST_F(SingleHandler, WatchersOutlivingTheHandlerDoNothing) {
    Trace t;
    handler->ShowInterstitialAd(t.cb("closed"), t.cb("failed"));
    t.text.clear();
    handler.reset();
    // The network outlives the handler through the fixture's own pointer, and its events still
    // hold the watchers. This notice would otherwise run closed, and the failing preload after it
    // would run failed.
    network->OnInterstitialAdHide.Raise("net");
    network->PreloadInterstitialAd();
    EXPECT_EQ(t.text, "");
}

// The handler as the bootstrap builds it: from the handler factory, over the network factory,
// both reading the ad module's classes.
TEST(SingleHandlerOverNullNetwork, ComesFromTheFactoriesAndFailsEveryShowAtOnce) {
    engine::ClassRegistry registry;
    registry.load("Orvane.Ads", Orvane::Ads::ListClasses);
    testkit::LogCapture log;
    auto networks = std::make_shared<AdNetworkFactory>(registry);
    // The argument list holds std::any values, and a cast out of one needs the exact stored type.
    // The conversion to the interface pointer therefore has to happen here, as a pointer to the
    // concrete factory would not match.
    auto handler = AdHandlerFactory(registry).GetService("default", {std::shared_ptr<IAdNetworkFactory>(networks)});
    ASSERT_NE(dynamic_cast<SingleAdvertisementHandler*>(handler.get()), nullptr);
    EXPECT_EQ(log.count("SingleAdvertisementHandler - network "), 1);

    auto heard = listenToAll(*handler);
    Trace t;
    handler->ShowInterstitialAd(t.cb("closed"), t.cb("failed"));
    EXPECT_EQ(t.text, "failed ");
    EXPECT_EQ(*heard, "OnInterstitialAdShowFailed(NullAdNetwork) ");
    // Each request attaches its own watcher, so the second one is told as well, and the first is
    // not told again or the trace would hold three entries.
    handler->ShowInterstitialAd(t.cb("closed"), t.cb("failed"));
    EXPECT_EQ(t.text, "failed failed ");
    EXPECT_EQ(*heard, "OnInterstitialAdShowFailed(NullAdNetwork) ") << "the forwarder was one-shot";
}

// The network factory creates networks without arguments and hands the caller's list to Init.
struct InitRecordingNetwork : NullAdNetwork {
    static constexpr std::string_view FullName = "Test.InitRecordingNetwork";
    // Static, because the factory creates the object and the test reads the results without going
    // through an instance. Nothing sets made back, so it counts every creation in the process.
    static inline std::vector<int> lastInit;
    static inline int made = 0;
    InitRecordingNetwork() { ++made; }
    void Init(const engine::ClassArgs& p) override {
        lastInit.clear();
        // The cast throws std::bad_any_cast for an argument that is not exactly an int, so this
        // network can be given lists of int alone.
        for (auto& a : p) lastInit.push_back(std::any_cast<int>(a));
    }
};

TEST(AdNetworkFactory, CreatesWithoutArgumentsThenInits) {
    engine::ClassRegistry registry;
    registry.load("Orvane.Ads", Orvane::Ads::ListClasses);
    registry.load("Test", [](engine::ModuleBuilder& m) {
        // Registered with an empty constructor, so the numbers 1, 2, 3 can reach the object just
        // through Init.
        m.add<InitRecordingNetwork>().implements<IAdNetwork>().constructor<>();
    });
    AdNetworkFactory f(registry);
    // With both modules loaded, "default" gives the network from the Test module and not the null
    // one.
    auto n = f.GetService("default", {1, 2, 3});
    EXPECT_EQ(InitRecordingNetwork::made, 1);
    EXPECT_EQ(InitRecordingNetwork::lastInit, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(dynamic_cast<InitRecordingNetwork*>(n.get()), nullptr);
    // The null network can still be asked for by name, and the all-lowercase spelling shows that
    // the case of the letters does not matter.
    EXPECT_NE(dynamic_cast<NullAdNetwork*>(f.GetService("nulladnetwork", {}).get()), nullptr);
}

}  // namespace
