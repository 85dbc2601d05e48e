#pragma once
// The ad handler over one network. It re-publishes the first notice of each kind from the network
// as its own event, and turns each show request into one network call plus one-shot watchers on
// the network's events that run the request's callbacks.
#include <memory>

#include "orvane/ads/ad_interfaces.h"

namespace Orvane::Ads::Impl {

class SingleAdvertisementHandler : public Api::IAdHandler {
public:
    static constexpr std::string_view FullName = "Orvane.Ads.Impl.SingleAdvertisementHandler";
    // Re-preloads that fetch-failed watchers of one ad kind may start between two resets of that
    // kind's counter (a tagged show resets it).
    static constexpr int RetryTimes = 5;

    // Takes the factory's "default" network; the factory is not kept.
    explicit SingleAdvertisementHandler(std::shared_ptr<Api::IAdNetworkFactory> factory);
    ~SingleAdvertisementHandler() override;

    std::string Identifier() const override { return "Single"; }
    void ShowInterstitialAd(Api::Callback onClosed, Api::Callback onFailed) override;
    void ShowInterstitialAd(std::string_view tag, Api::Callback onClosed, Api::Callback onFailed) override;
    void ShowRewardedVideoAd(Api::Callback onSucces, Api::Callback onClosed, Api::Callback onFailed) override;
    void ShowRewardedVideoAd(std::string_view tag, Api::Callback onSucces, Api::Callback onClosed,
                             Api::Callback onFailed) override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void PreloadInterstitialAd() override { PreloadInterstitialAd(""); }
    void PreloadInterstitialAd(std::string_view tag);
    void PreloadRewardedVideoAd() override { PreloadRewardedVideoAd(""); }
    void PreloadRewardedVideoAd(std::string_view tag);

private:
    template <class Action>
    void attachOnce(Api::AdEvent& event, Action action);
    void forward(Api::AdEvent& theirs, Api::AdEvent& mine);
    // A fetch-failed watcher's re-preload: only while `counter` is below RetryTimes.
    void retry(int& counter, void (SingleAdvertisementHandler::*preload)(std::string_view), const std::string& tag);

    std::shared_ptr<Api::IBannerAd> _bannerAd;
    std::shared_ptr<Api::IInterstitialAd> _interstitialAd;
    std::shared_ptr<Api::IRewardedVideoAd> _rewardedVideoAd;
    int _interstitialFetchRetryCounter = 0;
    int _rewardedVideoFetchRetryCounter = 0;
    // Forwarders and watchers live in the network's lists and may outlive the handler (whoever
    // else holds the network); they reach the handler only through this token, and do nothing
    // once it is gone.
    const std::shared_ptr<SingleAdvertisementHandler*> _self;
};

}  // namespace Orvane::Ads::Impl
