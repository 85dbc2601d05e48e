#pragma once
// The scene components that show the player real advertisements through the mobile ads SDK:
// they initialise it, keep one banner view, one interstitial and the SDK's shared rewarded video
// loaded, write every SDK notice to the log, and can draw a debug panel (frame rate, test buttons).
//
// MediationHandlerBase holds what the two components share; Pemb_MediationHandler is the one the
// game's scenes carry, TorvikMediationHandler a second kind with its own request and reload rules.
// Only one component of each kind lives: the copy a later scene brings removes itself.
// Interstitials follow AdBreaks (only at natural breaks, after a finished dish, one per three
// minutes), and the SDK itself sends every request child-directed, without targeting.
#include <memory>
#include <string>

#include "adsdk/mobile_ads.h"
#include "engine/core/component.h"

namespace Orvane::Ads {

class MediationHandlerBase : public engine::Component {
    COOKLING_COMPONENT(MediationHandlerBase, engine::Component)
    // --ads-debug: draw the debug panel of every mediation component.
    static inline bool DebugPanel = false;

    std::unique_ptr<adsdk::BannerView> bannerView;
    std::unique_ptr<adsdk::InterstitialAd> interstitial;
    adsdk::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's shared object, taken at start
    float deltaTime = 0;                                    // smoothed frame time

    std::string Android_App_id;
    std::string Android_Banner_id;
    std::string Android_Interstitial_id;
    std::string Android_RewardVideo_id;
    std::string Android_NativeAd_id;  // not used

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void DestroyBanner() { bannerView.reset(); }
    virtual adsdk::AdRequest CreateAdRequest() { return adsdk::AdRequest::Builder().Build(); }

    // The frame-rate label's text ("60 fps"; "0 fps" before any frame time is known).
    std::string FrameRateText() const;

    void start() override;
    void update() override;
    void onDestroyed() override;

protected:
    MediationHandlerBase() = default;
    void requestBanner(adsdk::AdPosition position);
    // Makes this copy the class's `instance`, kept across scene loads; when a live one exists,
    // removes this copy instead (returns false).
    template <class Handler>
    bool claimInstance(engine::Ref<Handler>& instance) {
        Handler* live = instance.get();
        if (!stayAsInstance(live && live != this)) return false;
        instance = static_cast<Handler*>(this);
        return true;
    }
    // With another live copy, removes this one (false); else keeps it across scene loads.
    bool stayAsInstance(bool anotherLives);
    virtual bool removesBannerBeforeShow() const { return true; }
    virtual bool drawsPanel() const { return DebugPanel; }
    virtual void onInterstitialFailed() {}
    virtual void panelRequestBanner() { requestBanner(adsdk::AdPosition::Bottom); }
    virtual void onRewardBasedVideoClosed() {}
    virtual void setOutputMessage(std::string) = 0;
    virtual const std::string& outputMessage() const = 0;
    // The panel's buttons besides the shared first column; a press acts in the same frame.
    virtual void drawSecondColumn(float w, float h) = 0;
    bool _duplicate = false;

private:
    void attachVideo();
    void drawPanel();
    int _videoListeners[7] = {};
    bool _attached = false;
};

enum class BannerPosition { Top = 0, Bottom = 1 };

class Pemb_MediationHandler : public MediationHandlerBase {
    COOKLING_COMPONENT(Pemb_MediationHandler, MediationHandlerBase)
    static engine::Ref<Pemb_MediationHandler> Instance;
    static void reflect(engine::Reflector<Pemb_MediationHandler>& r);
    static void OutputMessage(std::string message) { outputMessage_ = std::move(message); }

    bool ShowTestSuite = false;
    int InterstitialFailedToLoadChecker = 0;

    // At the bottom for exactly "BOTTOM", at the top for anything else.
    void RequestBanner(std::string position);
    void awake() override;

protected:
    bool drawsPanel() const override { return ShowTestSuite || DebugPanel; }
    void onInterstitialFailed() override;
    void setOutputMessage(std::string m) override { outputMessage_ = std::move(m); }
    const std::string& outputMessage() const override { return outputMessage_; }
    void drawSecondColumn(float w, float h) override;

private:
    static inline std::string outputMessage_;
};

class TorvikMediationHandler : public MediationHandlerBase {
    COOKLING_COMPONENT(TorvikMediationHandler, MediationHandlerBase)
    static engine::Ref<TorvikMediationHandler> Instance;
    static void reflect(engine::Reflector<TorvikMediationHandler>& r);
    static void OutputMessage(std::string message) { outputMessage_ = std::move(message); }

    TorvikMediationHandler();
    // Always at the top.
    void RequestBanner() { requestBanner(adsdk::AdPosition::Top); }
    void RequestNativeExpressAdView() {}  // shows no native ads
    // Test devices, a keyword, gender, birthday, child-directed false and a colour extra; the
    // SDK sends none of the targeting (see adsdk/mobile_ads.h).
    adsdk::AdRequest CreateAdRequest() override;
    void awake() override;

protected:
    bool removesBannerBeforeShow() const override { return false; }
    bool drawsPanel() const override { return true; }
    void onRewardBasedVideoClosed() override { RequestRewardBasedVideo(); }
    void panelRequestBanner() override { RequestBanner(); }
    void setOutputMessage(std::string m) override { outputMessage_ = std::move(m); }
    const std::string& outputMessage() const override { return outputMessage_; }
    void drawSecondColumn(float w, float h) override;

private:
    static inline std::string outputMessage_;
};

// Asks the mediation component for a banner (or removes it) when its scene starts.
class BannerActivate : public engine::Component {
    COOKLING_COMPONENT(BannerActivate, engine::Component)
    static void reflect(engine::Reflector<BannerActivate>& r);
    bool AdShow = true;
    BannerPosition position = BannerPosition::Bottom;
    void start() override;
};

}  // namespace Orvane::Ads

COOKLING_ENUM_NAMES(Orvane::Ads::BannerPosition, "Top", "Bottom")
