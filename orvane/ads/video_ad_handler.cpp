/*
 * Lets a game show rewarded videos through the mediation component, logs the ad handler's events
 * and preloads ads from scenes. A show first checks that a video is loaded, then stores the
 * caller's callbacks, attaches to the ad SDK's notices and starts the video. The reward notice
 * runs the stored completion callback; the close notice detaches and requests the next video. The
 * callbacks are static, so all VideoAdHandler instances share one set, and a new show replaces the
 * pending completion and failure callbacks. The debugger and preloaders instead go through
 * OrvaneManager, whose first use runs the framework bootstrap.
 */
#include "orvane/ads/video_ad_handler.h"

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "orvane/ads/mediation_handler.h"
#include "orvane/bootstrap/orvane_manager.h"

namespace Orvane::Ads {

COOKLING_DEFINE_COMPONENT(VideoAdHandler)
COOKLING_DEFINE_COMPONENT(AdHandlerDebugger)
COOKLING_DEFINE_COMPONENT(TestCode_RequestVideoReward)
COOKLING_DEFINE_COMPONENT(PreloadInterstitialAd)
COOKLING_DEFINE_COMPONENT(PreloadRewardedVideoAd)

engine::Ref<VideoAdHandler> VideoAdHandler::Instance;
engine::Ref<TestCode_RequestVideoReward> TestCode_RequestVideoReward::Instance;

namespace {

// Skips an empty callback, which lets callers pass nullptr for an outcome they don't follow.
void run(const Api::Callback& cb) {
    if (cb) cb();
}

void requestVideo() {
    if (auto* m = Pemb_MediationHandler::Instance.get()) m->RequestRewardBasedVideo();
}

}  // namespace

// ---- VideoAdHandler ----------------------------------------------------------------------------

void VideoAdHandler::awake() {
    // The most recently awakened component becomes Instance.
    Instance = this;
    world().dontDestroyOnLoad(objectRef());
}

void VideoAdHandler::onDestroyed() { detach(); }

bool VideoAdHandler::IsRewardedVideoAvailable() {
    auto* m = Pemb_MediationHandler::Instance.get();
    // Tests the mediation component, then its video object, then the loaded state, so a missing
    // link in the chain counts as unavailable.
    return m && m->rewardBasedVideo && m->rewardBasedVideo->IsLoaded();
}

void VideoAdHandler::ShowRewardVideo(Api::Callback cb) {
    if (!IsRewardedVideoAvailable()) {
        requestVideo();
        return;
    }
    // No failure callback is passed on, so this form reports only an earned reward.
    ShowRewardVideo(std::move(cb), nullptr, nullptr);
}

void VideoAdHandler::ShowRewardVideo(Api::Callback onComplete, Api::Callback onFail, Api::Callback onStart) {
    if (!IsRewardedVideoAvailable()) {
        requestVideo();
        run(onFail);  // the caller learns that no video came
        return;
    }
    // Everything is stored before the show: the video may start (and call back) inside it.
    callBack = std::move(onComplete);
    failedCallback = std::move(onFail);
    if (onStart) startCallback = std::move(onStart);
    attach();
    // Instance is used without a test because the availability check above already returned when
    // it was null.
    Pemb_MediationHandler::Instance->ShowRewardBasedVideo();
}

void VideoAdHandler::attach() {
    // A nonzero _rewarded means both handlers are attached. Without this return, a second show
    // before the close would add a second pair and lose the ids needed to remove the first.
    if (_rewarded) return;
    auto& n = adsdk::RewardBasedVideoAd::Instance().notices();
    engine::Ref<VideoAdHandler> self(this);
    // The lambda holds a Ref, not a bare this, and tests it at each notice, so nothing is called
    // once the Ref yields null.
    _rewarded = n.OnAdRewarded.Add([self](const adsdk::Reward&) {
        if (auto* h = self.get()) h->OnVideoCompleted();
    });
    _closed = n.OnAdClosed.Add([self] {
        if (auto* h = self.get()) h->OnVideoClosed();
    });
}

void VideoAdHandler::detach() {
    if (!_rewarded) return;
    auto& n = adsdk::RewardBasedVideoAd::Instance().notices();
    n.OnAdRewarded.Remove(_rewarded);
    n.OnAdClosed.Remove(_closed);
    // Zeroing the ids lets the next show attach again and makes a further detach, such as the one
    // on destruction after a close, return early.
    _rewarded = _closed = 0;
}

void VideoAdHandler::OnVideoCompleted() {
    // The callback is moved out and the stored set cleared before it runs. A callback that starts
    // another video can then store new callbacks without having them wiped on return.
    Api::Callback cb = std::move(callBack);
    callBack = failedCallback = startCallback = nullptr;
    run(cb);
}

void VideoAdHandler::OnVideoClosed() {
    detach();
    // Asks for the next video as soon as this one closes, since a show succeeds only when one is
    // already loaded.
    requestVideo();
    engine::log::info("VideAdhandler: -OnVideoCompleted");
}

void VideoAdHandler::OnStartCallback(const std::string&) {
    Api::Callback cb = std::move(startCallback);
    startCallback = nullptr;
    run(cb);
}

void VideoAdHandler::OnVideoFailed(const std::string&) {
    // Same order as on completion: take the callback, clear all three, then run it, so one show
    // can't report both failure and completion.
    Api::Callback cb = std::move(failedCallback);
    callBack = failedCallback = startCallback = nullptr;
    run(cb);
}

// ---- AdHandlerDebugger ---------------------------------------------------------------------------

void AdHandlerDebugger::start() {
    auto handler = OrvaneManager::Advertisement()->AdHandler();
    // One set of logging callbacks per ad handler: a later debugger finds it attached.
    static std::weak_ptr<Api::IAdHandler> attachedTo;
    // While nothing is attached, lock() gives null, so a null handler also compares equal and
    // returns here before the dereference below. Holding it weakly keeps this static from
    // extending the handler's life.
    if (attachedTo.lock() == handler) return;
    attachedTo = handler;
    auto logTo = [](Api::AdEvent& event, const char* text) {
        // Capturing the bare pointer works because every text passed below is a string literal,
        // which lives as long as the program. A message "timeout" on the first event logs
        // "OnBannerAdError timeout".
        event.Subscribe([text](const std::string& m) { engine::log::info(std::string(text) + m); });
    };
    Api::IAdHandler& h = *handler;
    logTo(h.OnBannerAdError, "OnBannerAdError ");
    logTo(h.OnBannerAdLoaded, "OnBannerAdLoaded ");
    logTo(h.OnInterstitialAdAvailable, "OnInterstitialAdAvailable ");
    logTo(h.OnInterstitialAdFetchFailed, "OnInterstitialAdFetchFailed ");
    logTo(h.OnInterstitialAdHide, "OnInterstitialAdHide ");
    logTo(h.OnInterstitialAdShow, "OnInterstitialAdShow ");
    logTo(h.OnInterstitialAdShowFailed, "OnInterstitialAdShowFailed ");
    logTo(h.OnRewardedVideoAdAvailable, "OnRewardedVideoAdAvailable ");
    logTo(h.OnRewardedVideoAdFetchFailed, "OnRewardedVideoAdFetchFailed ");
    logTo(h.OnRewardedVideoAdHide, "OnRewardedVideoAdHide ");
    logTo(h.OnRewardedVideoAdResultComplete, "OnRewardedVideoAdResultComplete ");
    logTo(h.OnRewardedVideoAdShow, "OnRewardedVideoAdShow ");
    logTo(h.OnRewardedVideoAdShowFailed, "OnRewardedVideoAdShowFailed ");
}

// ---- the rest ------------------------------------------------------------------------------------

void TestCode_RequestVideoReward::reflect(engine::Reflector<TestCode_RequestVideoReward>& r) {
    r.field("RewardVideoText", &TestCode_RequestVideoReward::RewardVideoText)
        .method("GiveReward", &TestCode_RequestVideoReward::GiveReward)
        .method("GiveNoReward", &TestCode_RequestVideoReward::GiveNoReward);
}

// RewardVideoText is dereferenced untested here and in both methods below, so it must be set
// before start runs.
void TestCode_RequestVideoReward::start() { RewardVideoText->SetText("Reward video status: "); }
void TestCode_RequestVideoReward::GiveReward() {
    RewardVideoText->SetText("Reward video status: ONCOMPLETE Reward has been given!");
}
void TestCode_RequestVideoReward::GiveNoReward() {
    RewardVideoText->SetText("Reward video status: ONFAILED Reward has not been given!");
}

void PreloadInterstitialAd::start() {
    // If this is the first use of OrvaneManager, the whole bootstrap runs inside this call, and
    // its failure leaves start as an exception.
    if (auto& ads = OrvaneManager::Advertisement()) ads->PreloadInterstitialAd();
}

void PreloadRewardedVideoAd::start() {
    if (auto& ads = OrvaneManager::Advertisement()) ads->PreloadRewardedVideoAd();
}

}  // namespace Orvane::Ads
