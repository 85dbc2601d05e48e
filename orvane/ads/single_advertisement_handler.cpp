/*
 * Turns the notices of one network into the handler's own events and into the callbacks of each
 * show request. The constructor attaches the forwarders and starts the first preloads; each show
 * attaches its watchers first and calls the network last, because a network may answer inside the
 * call. A fetch failure leads to a limited number of new preloads, a closed ad to a preload of the
 * next one. Whatever is attached to the network goes through attachOnce, which reaches the handler
 * only by way of _self.
 */
#include "orvane/ads/single_advertisement_handler.h"

#include "engine/core/log.h"
#include "orvane/framework/errors.h"

namespace Orvane::Ads::Impl {

using Api::AdEvent;
using Api::Callback;

namespace {
void call(const Callback& c) {
    if (c) c();
}
}  // namespace

SingleAdvertisementHandler::SingleAdvertisementHandler(std::shared_ptr<Api::IAdNetworkFactory> factory)
    : _self(std::make_shared<SingleAdvertisementHandler*>(this)) {
    if (!factory) throw Common::ArgumentNullError("factory");
    std::shared_ptr<Api::IAdNetwork> network = factory->GetService("default", {});
    if (!network) throw Common::NullReferenceError("network");
    // The three pointers share ownership of the same network; each is typed for the one kind of ad
    // it serves.
    _bannerAd = network;
    _interstitialAd = network;
    _rewardedVideoAd = network;

    forward(network->OnBannerAdError, OnBannerAdError);
    forward(network->OnBannerAdLoaded, OnBannerAdLoaded);

    forward(network->OnInterstitialAdAvailable, OnInterstitialAdAvailable);
    forward(network->OnInterstitialAdFetchFailed, OnInterstitialAdFetchFailed);
    forward(network->OnInterstitialAdHide, OnInterstitialAdHide);
    forward(network->OnInterstitialAdShow, OnInterstitialAdShow);
    forward(network->OnInterstitialAdShowFailed, OnInterstitialAdShowFailed);
    // Must follow the forwarders: NullAdNetwork, for one, raises its fetch failure inside this
    // call, and a forwarder attached later would miss it.
    network->PreloadInterstitialAd();

    forward(network->OnRewardedVideoAdAvailable, OnRewardedVideoAdAvailable);
    forward(network->OnRewardedVideoAdFetchFailed, OnRewardedVideoAdFetchFailed);
    forward(network->OnRewardedVideoAdHide, OnRewardedVideoAdHide);
    forward(network->OnRewardedVideoAdResultComplete, OnRewardedVideoAdResultComplete);
    forward(network->OnRewardedVideoAdShow, OnRewardedVideoAdShow);
    forward(network->OnRewardedVideoAdShowFailed, OnRewardedVideoAdShowFailed);
    network->PreloadRewardedVideoAd();

    // typeid applied to a reference to a polymorphic class gives the object's real type, so the
    // log names the concrete network and not IAdNetwork.
    const Api::IAdNetwork& chosen = *network;
    engine::log::info("SingleAdvertisementHandler - network " + engine::typeNameOf(typeid(chosen)));
}

SingleAdvertisementHandler::~SingleAdvertisementHandler() {
    for (AdEvent* e : {&OnBannerAdLoaded, &OnBannerAdError, &OnInterstitialAdAvailable, &OnInterstitialAdShow,
                       &OnInterstitialAdHide, &OnInterstitialAdShowFailed, &OnInterstitialAdFetchFailed,
                       &OnRewardedVideoAdAvailable, &OnRewardedVideoAdShow, &OnRewardedVideoAdHide,
                       &OnRewardedVideoAdShowFailed, &OnRewardedVideoAdFetchFailed, &OnRewardedVideoAdResultComplete})
        e->Clear();
}

// Attaches to `event` a subscriber that acts on its first notice only and detaches itself at
// once. A raise already under way may still list it (its snapshot was taken earlier, or the
// action itself made the network raise again): the flag keeps it from acting twice, so a failing
// network can never make a watcher recurse.
template <class Action>
void SingleAdvertisementHandler::attachOnce(AdEvent& event, Action action) {
    struct Once {
        bool fired = false;
        AdEvent::Subscriber::Weak self;  // weak: the subscriber owns this state
    };
    // Shared, so that the subscriber and any copy of its function see the same flag.
    auto once = std::make_shared<Once>();
    AdEvent::Subscriber subscriber = [once, &event, self = std::weak_ptr(_self), action](const std::string& message) {
        if (once->fired) return;
        once->fired = true;
        // Detaches before the action runs: an action that makes the network raise again, such as a
        // preload failing at once, no longer finds this subscriber in the list.
        event.Unsubscribe(once->self.lock());
        if (auto handler = self.lock()) action(**handler, message);
    };
    // Can only be filled in once the subscriber exists, and must be set before subscribing, or the
    // first notice would have nothing to detach.
    once->self = subscriber.weak();
    event += subscriber;
}

void SingleAdvertisementHandler::forward(AdEvent& theirs, AdEvent& mine) {
    // Holding `mine` by reference relies on attachOnce, which runs the action only while the
    // handler's token is alive.
    attachOnce(theirs, [&mine](SingleAdvertisementHandler&, const std::string& message) { mine.Raise(message); });
}

void SingleAdvertisementHandler::retry(int& counter, void (SingleAdvertisementHandler::*preload)(std::string_view),
                                       const std::string& tag) {
    // The count goes up before the preload, because a network that fails inside the call can run
    // another watcher's retry at once, and that one must see the new value. Starting from 0, five
    // failures each preload again and bring the counter to 5; the sixth stops here.
    if (counter >= RetryTimes) return;
    ++counter;
    (this->*preload)(tag);
}

void SingleAdvertisementHandler::ShowInterstitialAd(Callback onClosed, Callback onFailed) {
    ShowInterstitialAd("", std::move(onClosed), std::move(onFailed));
}

void SingleAdvertisementHandler::ShowInterstitialAd(std::string_view tagView, Callback onClosed, Callback onFailed) {
    // The watchers run long after the call, when the caller's view may no longer be valid, so they
    // capture this copy by value.
    std::string tag(tagView);
    // The caller hears of the failure before the new preload starts, so a second failure raised
    // inside that preload comes after this callback.
    attachOnce(_interstitialAd->OnInterstitialAdFetchFailed, [=](SingleAdvertisementHandler& h, const std::string&) {
        call(onFailed);
        h.retry(h._interstitialFetchRetryCounter, &SingleAdvertisementHandler::PreloadInterstitialAd, tag);
    });
    attachOnce(_interstitialAd->OnInterstitialAdShowFailed,
               [=](SingleAdvertisementHandler&, const std::string&) { call(onFailed); });
    // The next ad is fetched under the same tag as soon as this one is closed.
    attachOnce(_interstitialAd->OnInterstitialAdHide, [=](SingleAdvertisementHandler& h, const std::string&) {
        call(onClosed);
        h.PreloadInterstitialAd(tag);
    });
    // The untagged path leaves here and keeps the retry count as it is; only a tagged show goes on
    // to the reset.
    if (tag.empty()) return _interstitialAd->ShowInterstitialAd();
    _interstitialAd->ShowInterstitialAd(tag);
    _interstitialFetchRetryCounter = 0;
}

void SingleAdvertisementHandler::ShowRewardedVideoAd(Callback onSucces, Callback onClosed, Callback onFailed) {
    ShowRewardedVideoAd("", std::move(onSucces), std::move(onClosed), std::move(onFailed));
}

void SingleAdvertisementHandler::ShowRewardedVideoAd(std::string_view tagView, Callback onSucces, Callback onClosed,
                                                     Callback onFailed) {
    std::string tag(tagView);
    // Works as for interstitials, but with a counter of its own, so failed video fetches do not
    // use up the interstitial retries.
    attachOnce(_rewardedVideoAd->OnRewardedVideoAdFetchFailed, [=](SingleAdvertisementHandler& h, const std::string&) {
        call(onFailed);
        h.retry(h._rewardedVideoFetchRetryCounter, &SingleAdvertisementHandler::PreloadRewardedVideoAd, tag);
    });
    attachOnce(_rewardedVideoAd->OnRewardedVideoAdShowFailed,
               [=](SingleAdvertisementHandler&, const std::string&) { call(onFailed); });
    // The reward hangs on the completion notice and not on the hide below: a video closed without
    // completing runs onClosed but not onSucces.
    attachOnce(_rewardedVideoAd->OnRewardedVideoAdResultComplete,
               [=](SingleAdvertisementHandler&, const std::string&) { call(onSucces); });
    attachOnce(_rewardedVideoAd->OnRewardedVideoAdHide, [=](SingleAdvertisementHandler& h, const std::string&) {
        call(onClosed);
        h.PreloadRewardedVideoAd(tag);
    });
    if (tag.empty()) return _rewardedVideoAd->ShowRewardedVideoAds();
    _rewardedVideoAd->ShowRewardedVideoAds(tag);
    _rewardedVideoFetchRetryCounter = 0;
}

void SingleAdvertisementHandler::ShowBannerAd() { _bannerAd->ShowBannerAd(); }
void SingleAdvertisementHandler::HideBannerAd() { _bannerAd->HideBannerAd(); }

void SingleAdvertisementHandler::PreloadInterstitialAd(std::string_view tag) {
    // An empty tag means no tag and selects the network's untagged call.
    if (tag.empty()) return _interstitialAd->PreloadInterstitialAd();
    _interstitialAd->PreloadInterstitialAd(tag);
}

void SingleAdvertisementHandler::PreloadRewardedVideoAd(std::string_view tag) {
    if (tag.empty()) return _rewardedVideoAd->PreloadRewardedVideoAd();
    _rewardedVideoAd->PreloadRewardedVideoAd(tag);
}

}  // namespace Orvane::Ads::Impl
