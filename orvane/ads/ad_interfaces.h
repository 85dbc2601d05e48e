#pragma once
// The advertising service's roles: an ad network (the adapter for one network), an ad handler
// (turns show requests with callbacks into network calls) and the facade over one handler.
// Notices travel as events whose listeners take one string, the message naming their source.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/class_registry.h"
#include "orvane/framework/event.h"

namespace Orvane::Ads::Api {

using AdEvent = Common::Event<const std::string&>;
// A completion callback; an empty one is skipped.
using Callback = std::function<void()>;
// Tags name an ad placement; an empty tag means that no tag is given.

class IBannerAdEvents {
public:
    virtual ~IBannerAdEvents() = default;
    AdEvent OnBannerAdLoaded, OnBannerAdError;
};

class IInterstitialAdEvents {
public:
    virtual ~IInterstitialAdEvents() = default;
    AdEvent OnInterstitialAdAvailable, OnInterstitialAdShow, OnInterstitialAdHide, OnInterstitialAdShowFailed,
        OnInterstitialAdFetchFailed;
};

class IRewardedVideoAdEvents {
public:
    virtual ~IRewardedVideoAdEvents() = default;
    AdEvent OnRewardedVideoAdAvailable, OnRewardedVideoAdShow, OnRewardedVideoAdHide, OnRewardedVideoAdShowFailed,
        OnRewardedVideoAdFetchFailed, OnRewardedVideoAdResultComplete;
};

class IBannerAd : public IBannerAdEvents {
public:
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    virtual bool IsBannerAdAvailable() = 0;
};

class IInterstitialAd : public IInterstitialAdEvents {
public:
    virtual void PreloadInterstitialAd() = 0;
    virtual void PreloadInterstitialAd(std::string_view tag) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowInterstitialAd(std::string_view tag) = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual bool IsInterstitialAdAvailable(std::string_view tag) = 0;
};

class IRewardedVideoAd : public IRewardedVideoAdEvents {
public:
    virtual void PreloadRewardedVideoAd() = 0;
    virtual void PreloadRewardedVideoAd(std::string_view tag) = 0;
    virtual void ShowRewardedVideoAds() = 0;
    virtual void ShowRewardedVideoAds(std::string_view tag) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsRewardedVideoAvailable(std::string_view tag) = 0;
};

class IAdNetworkInit {
public:
    virtual ~IAdNetworkInit() = default;
    // Called once by the network factory right after creation, with the caller's parameters.
    virtual void Init(const engine::ClassArgs& parameters) = 0;
};

class IAdNetwork : public IInterstitialAd, public IRewardedVideoAd, public IBannerAd, public IAdNetworkInit {
public:
    static constexpr std::string_view FullName = "Orvane.Ads.Api.IAdNetwork";
    virtual std::string Identifier() const = 0;
};

// The show and preload requests that game code makes, shared by the handler and the facade.
class IAdRequests {
public:
    virtual ~IAdRequests() = default;
    virtual void ShowInterstitialAd(Callback onClosed, Callback onFailed) = 0;
    virtual void ShowInterstitialAd(std::string_view tag, Callback onClosed, Callback onFailed) = 0;
    virtual void ShowRewardedVideoAd(Callback onSucces, Callback onClosed, Callback onFailed) = 0;
    virtual void ShowRewardedVideoAd(std::string_view tag, Callback onSucces, Callback onClosed, Callback onFailed) = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void PreloadInterstitialAd() = 0;
    virtual void PreloadRewardedVideoAd() = 0;
};

class IAdHandler : public IBannerAdEvents,
                   public IInterstitialAdEvents,
                   public IRewardedVideoAdEvents,
                   public IAdRequests {
public:
    static constexpr std::string_view FullName = "Orvane.Ads.Api.IAdHandler";
    virtual std::string Identifier() const = 0;
};

class IAdvertisement : public IAdRequests {
public:
    virtual std::shared_ptr<IAdHandler> AdHandler() const = 0;
};

class IAdNetworkFactory {
public:
    virtual ~IAdNetworkFactory() = default;
    virtual std::shared_ptr<IAdNetwork> GetService(std::optional<std::string_view> description,
                                                   const engine::ClassArgs& parameters) = 0;
};

class IAdHandlerFactory {
public:
    virtual ~IAdHandlerFactory() = default;
    virtual std::shared_ptr<IAdHandler> GetService(std::optional<std::string_view> description,
                                                   const engine::ClassArgs& parameters) = 0;
};

}  // namespace Orvane::Ads::Api
