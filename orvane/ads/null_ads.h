#pragma once
// The null objects of the ad service: the framework runs over them with no ad network at all.
#include "orvane/ads/ad_interfaces.h"

namespace Orvane::Ads::Api {

// Reports every interstitial and tagged rewarded-video request as closed, then failed, at once.
// It never raises its events.
class NullAdHandler : public IAdHandler {
public:
    static constexpr std::string_view FullName = "Orvane.Ads.Api.NullAdHandler";

    std::string Identifier() const override { return "Null"; }
    void ShowInterstitialAd(Callback onClosed, Callback onFailed) override;
    void ShowInterstitialAd(std::string_view tag, Callback onClosed, Callback onFailed) override;
    // Untagged: returns without calling anything (no caller uses it; kept as the framework has it).
    void ShowRewardedVideoAd(Callback onSucces, Callback onClosed, Callback onFailed) override;
    void ShowRewardedVideoAd(std::string_view tag, Callback onSucces, Callback onClosed, Callback onFailed) override;
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void PreloadInterstitialAd() override {}
    void PreloadRewardedVideoAd() override {}
};

// Has no ads: every preload fails to fetch and every show fails, each raised synchronously with
// the message "NullAdNetwork"; every availability query answers false.
class NullAdNetwork : public IAdNetwork {
public:
    static constexpr std::string_view FullName = "Orvane.Ads.Api.NullAdNetwork";
    static constexpr const char* Message = "NullAdNetwork";

    std::string Identifier() const override { return "Null"; }
    void Init(const engine::ClassArgs&) override {}

    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void DestroyBannerAd() override {}
    bool IsBannerAdAvailable() override { return false; }

    void PreloadInterstitialAd() override { PreloadInterstitialAd(""); }
    void PreloadInterstitialAd(std::string_view) override { OnInterstitialAdFetchFailed.Raise(Message); }
    void ShowInterstitialAd() override { ShowInterstitialAd(""); }
    void ShowInterstitialAd(std::string_view) override { OnInterstitialAdShowFailed.Raise(Message); }
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsInterstitialAdAvailable(std::string_view) override { return false; }

    void PreloadRewardedVideoAd() override { PreloadRewardedVideoAd(""); }
    void PreloadRewardedVideoAd(std::string_view) override { OnRewardedVideoAdFetchFailed.Raise(Message); }
    void ShowRewardedVideoAds() override { ShowRewardedVideoAds(""); }
    void ShowRewardedVideoAds(std::string_view) override { OnRewardedVideoAdShowFailed.Raise(Message); }
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsRewardedVideoAvailable(std::string_view) override { return false; }
};

// The facade published as OrvaneManager::Advertisement: forwards every request to one handler.
class OrvaneAdvertisement : public IAdvertisement {
public:
    explicit OrvaneAdvertisement(std::shared_ptr<IAdHandler> adHandler) : _adHandler(std::move(adHandler)) {}

    std::shared_ptr<IAdHandler> AdHandler() const override { return _adHandler; }
    void ShowInterstitialAd(Callback onClosed, Callback onFailed) override {
        _adHandler->ShowInterstitialAd(std::move(onClosed), std::move(onFailed));
    }
    void ShowInterstitialAd(std::string_view tag, Callback onClosed, Callback onFailed) override {
        _adHandler->ShowInterstitialAd(tag, std::move(onClosed), std::move(onFailed));
    }
    void ShowRewardedVideoAd(Callback onSucces, Callback onClosed, Callback onFailed) override {
        _adHandler->ShowRewardedVideoAd(std::move(onSucces), std::move(onClosed), std::move(onFailed));
    }
    void ShowRewardedVideoAd(std::string_view tag, Callback onSucces, Callback onClosed, Callback onFailed) override {
        _adHandler->ShowRewardedVideoAd(tag, std::move(onSucces), std::move(onClosed), std::move(onFailed));
    }
    void ShowBannerAd() override { _adHandler->ShowBannerAd(); }
    void HideBannerAd() override { _adHandler->HideBannerAd(); }
    void PreloadInterstitialAd() override { _adHandler->PreloadInterstitialAd(); }
    void PreloadRewardedVideoAd() override { _adHandler->PreloadRewardedVideoAd(); }

private:
    const std::shared_ptr<IAdHandler> _adHandler;
};

}  // namespace Orvane::Ads::Api
