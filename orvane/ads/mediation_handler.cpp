/*
 * Drives the mobile ads SDK from scene components: the shared base initialises it, loads ads ahead
 * of time and turns its notices into log lines, history entries and reloads. In awake a component
 * claims its class's single instance; start then attaches the video handlers and requests the
 * first video and interstitial, and onDestroyed detaches from the video object, which belongs to
 * the SDK. The subclasses steer this through virtual hooks for retries, banner removal, reloading
 * after a video and the debug panel. Interstitials must also pass AdBreaks before they show.
 */
#include "orvane/ads/mediation_handler.h"

#include <cmath>
#include <cstdio>

#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/overlay.h"
#include "orvane/ads/ad_breaks.h"
#include "orvane/ads/ad_history.h"

namespace Orvane::Ads {

using adsdk::AdPosition;
using engine::log::info;

COOKLING_DEFINE_COMPONENT(MediationHandlerBase)
COOKLING_DEFINE_COMPONENT(Pemb_MediationHandler)
COOKLING_DEFINE_COMPONENT(TorvikMediationHandler)
COOKLING_DEFINE_COMPONENT(BannerActivate)

engine::Ref<Pemb_MediationHandler> Pemb_MediationHandler::Instance;
engine::Ref<TorvikMediationHandler> TorvikMediationHandler::Instance;

namespace {

// The reward amount in its shortest general form (10, 2.5).
std::string amountText(double amount) {
    char buf[32];
    // %g keeps six significant digits and switches to an exponent for large values (1234567
    // becomes 1.23457e+06), so the text stays far below 32 bytes.
    std::snprintf(buf, sizeof buf, "%g", amount);
    return buf;
}

// Attaches the five logging handlers that banners and interstitials share.
void attachLogging(adsdk::AdSlot& n, const char* loaded, const char* failed, const char* opened, const char* closed,
                   const char* left) {
    // The handlers keep the bare pointers and run long after this call returns, so the names
    // passed in must be string literals or live as long as the slot.
    n.OnAdLoaded.Add([loaded] { info(std::string(loaded) + " event received"); });
    n.OnAdFailedToLoad.Add(
        [failed](const std::string& m) { info(std::string(failed) + " event received with message: " + m); });
    n.OnAdOpening.Add([opened] { info(std::string(opened) + " event received"); });
    n.OnAdClosed.Add([closed] { info(std::string(closed) + " event received"); });
    n.OnAdLeavingApplication.Add([left] { info(std::string(left) + " event received"); });
}

}  // namespace

// ---- shared ------------------------------------------------------------------------------------

void MediationHandlerBase::start() {
    // A copy that lost the claim in awake may still get here before it is removed; it must not
    // attach handlers or request ads.
    if (_duplicate) return;
    adsdk::MobileAds::Initialize(Android_App_id);
    // Handlers go on before the first request so that its load or failure notice finds them.
    attachVideo();
    RequestRewardBasedVideo();
    RequestInterstitial();
}

// Stores each registration in a fixed slot that onDestroyed removes by the same index, so a new
// handler needs a larger array and a matching removal. The closing handler captures `this`
// directly and therefore has to be removed before the component goes away.
void MediationHandlerBase::attachVideo() {
    rewardBasedVideo = &adsdk::RewardBasedVideoAd::Instance();
    auto& n = rewardBasedVideo->notices();
    _videoListeners[0] = n.OnAdLoaded.Add([] { info("HandleRewardBasedVideoLoaded event received"); });
    _videoListeners[1] = n.OnAdFailedToLoad.Add(
        [](const std::string& m) { info("HandleRewardBasedVideoFailedToLoad event received with message: " + m); });
    _videoListeners[2] = n.OnAdOpening.Add([] {
        info("HandleRewardBasedVideoOpened event received");
        // Recorded when the video opens, not when it is requested, so a show that never opens
        // leaves no entry.
        AdHistory::RecordNow("rewarded video");
    });
    _videoListeners[3] = n.OnAdStarted.Add([] { info("HandleRewardBasedVideoStarted event received"); });
    _videoListeners[4] = n.OnAdRewarded.Add([](const adsdk::Reward& r) {
        info("HandleRewardBasedVideoRewarded event received for " + amountText(r.Amount) + " " + r.Type);
    });
    _videoListeners[5] = n.OnAdClosed.Add([this] {
        info("HandleRewardBasedVideoClosed event received");
        onRewardBasedVideoClosed();
    });
    _videoListeners[6] =
        n.OnAdLeavingApplication.Add([] { info("HandleRewardBasedVideoLeftApplication event received"); });
    _attached = true;
}

void MediationHandlerBase::onDestroyed() {
    // True for a copy that never ran attachVideo, such as a duplicate, whose slots hold no
    // registrations to remove.
    if (!_attached) return;
    // The shared video object outlives this component: its handlers go with it.
    auto& n = rewardBasedVideo->notices();
    n.OnAdLoaded.Remove(_videoListeners[0]);
    n.OnAdFailedToLoad.Remove(_videoListeners[1]);
    n.OnAdOpening.Remove(_videoListeners[2]);
    n.OnAdStarted.Remove(_videoListeners[3]);
    n.OnAdRewarded.Remove(_videoListeners[4]);
    n.OnAdClosed.Remove(_videoListeners[5]);
    n.OnAdLeavingApplication.Remove(_videoListeners[6]);
    _attached = false;
    bannerView.reset();
    interstitial.reset();
}

void MediationHandlerBase::requestBanner(AdPosition position) {
    // Drops the old view before the new one is built; assignment alone would construct the second
    // while the first still existed.
    bannerView.reset();
    bannerView = std::make_unique<adsdk::BannerView>(Android_Banner_id, position);
    attachLogging(bannerView->notices(), "HandleAdLoaded", "HandleFailedToReceiveAd", "HandleAdOpened",
                  "HandleAdClosed", "HandleAdLeftApplication");
    bannerView->LoadAd(CreateAdRequest());
}

void MediationHandlerBase::RequestInterstitial() {
    // The old interstitial may be the one whose notice is running this: keep it until we return.
    auto old = std::move(interstitial);
    if (old) old->Destroy();
    interstitial = std::make_unique<adsdk::InterstitialAd>(Android_Interstitial_id);
    auto& n = interstitial->notices();
    attachLogging(n, "HandleInterstitialLoaded", "HandleInterstitialFailedToLoad", "HandleInterstitialOpened",
                  "HandleInterstitialClosed", "HandleInterstitialLeftApplication");
    // These handlers reach the component through a Ref and do nothing when it yields null, instead
    // of relying on a raw `this`.
    engine::Ref<MediationHandlerBase> self(this);
    // Runs in addition to the logging handler attached above, and leaves the choice of retrying to
    // the subclass.
    n.OnAdFailedToLoad.Add([self](const std::string&) {
        if (auto* h = self.get()) h->onInterstitialFailed();
    });
    // Closing one interstitial requests the next at once. That replaces the object whose notice is
    // still running, which is why `old` is held until the function ends.
    n.OnAdClosed.Add([self] {
        if (auto* h = self.get()) h->RequestInterstitial();
    });
    n.OnAdOpening.Add([] { AdHistory::RecordNow("interstitial"); });
    interstitial->LoadAd(CreateAdRequest());
}

void MediationHandlerBase::RequestRewardBasedVideo() {
    // A caller may get here before start has stored the pointer. This only fetches the object; its
    // handlers are still attached by attachVideo.
    if (!rewardBasedVideo) rewardBasedVideo = &adsdk::RewardBasedVideoAd::Instance();
    rewardBasedVideo->LoadAd(CreateAdRequest(), Android_RewardVideo_id);
}

void MediationHandlerBase::ShowInterstitial() {
    // Readiness is tested before AdBreaks, so an ad that has not loaded never uses up a break.
    if (!interstitial || !interstitial->IsLoaded()) {
        info("Interstitial is not ready yet");
        return;
    }
    double now = world().time().unscaledTime;
    std::string refusal = AdBreaks::Shared().Refusal(now);
    if (!refusal.empty()) {
        info("Interstitial held back: " + refusal);
        return;
    }
    // Only now is the show certain to go ahead, so a refused or unready interstitial leaves the
    // banner in place.
    if (removesBannerBeforeShow()) bannerView.reset();
    // Marks the break as used with the same time reading that Refusal was asked about, so the
    // check and the record cannot disagree.
    AdBreaks::Shared().Shown(now);
    interstitial->Show();
}

void MediationHandlerBase::ShowRewardBasedVideo() {
    // There is no AdBreaks call on this path: rewarded videos neither wait for a break nor count
    // as one.
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        info("Reward based video ad is not ready yet");
        return;
    }
    if (removesBannerBeforeShow()) bannerView.reset();
    rewardBasedVideo->Show();
}

std::string MediationHandlerBase::FrameRateText() const {
    // Before the average has any frame time in it there is no rate to show (1/0).
    long fps = deltaTime > 0 ? std::lround(1.0 / deltaTime) : 0;
    return std::to_string(fps) + " fps";
}

void MediationHandlerBase::update() {
    if (_duplicate) return;
    // Moves the average a tenth of the way to the newest frame time: from 0.020 s, a 0.030 s frame
    // gives 0.021 s, shown as 48 fps. One slow frame therefore barely moves the label.
    deltaTime += (world().time().unscaledDeltaTime - deltaTime) * 0.1f;
    if (drawsPanel()) drawPanel();
}

// Draws and handles the panel in one pass: each button call returns whether it was pressed, so it
// has to be repeated every frame.
void MediationHandlerBase::drawPanel() {
    engine::Overlay& o = engine::overlay();
    float w = o.screenSize().x, h = o.screenSize().y;
    engine::OverlayStyle fps{float(int(h * 0.06f)), {0, 0, 0.5f, 1}, 2, 2};
    o.label({0, 0, w, h}, FrameRateText(), fps);
    // Sets the style on the shared overlay itself, so the second column's buttons get this size
    // too.
    o.buttonStyle.fontSize = float(int(w * 0.035f));
    // Rows start 0.175 of the height apart and are 0.15 tall: on a 1000-pixel screen they begin at
    // 50, 225, 400, 575 and 750, with 25 pixels between them.
    float bw = w * 0.35f, bh = h * 0.15f, x = w * 0.1f;
    if (o.button({x, h * 0.05f, bw, bh}, "Request\nBanner")) panelRequestBanner();
    if (o.button({x, h * 0.225f, bw, bh}, "Destroy\nBanner")) DestroyBanner();
    if (o.button({x, h * 0.4f, bw, bh}, "Request\nInterstitial")) RequestInterstitial();
    if (o.button({x, h * 0.575f, bw, bh}, "Show\nInterstitial")) ShowInterstitial();
    if (o.button({x, h * 0.75f, bw, bh}, "Destroy\nInterstitial")) interstitial.reset();
    drawSecondColumn(w, h);
    o.label({w * 0.55f, h * 0.925f, bw, h * 0.05f}, outputMessage());
}

// ---- Pemb_MediationHandler -----------------------------------------------------------------------

void Pemb_MediationHandler::reflect(engine::Reflector<Pemb_MediationHandler>& r) {
    // The strings are the names the fields and methods are known by outside C++, so renaming a
    // member should leave its string alone.
    r.field("ShowTestSuite", &Pemb_MediationHandler::ShowTestSuite)
        .field("Android_App_id", &Pemb_MediationHandler::Android_App_id)
        .field("Android_Banner_id", &Pemb_MediationHandler::Android_Banner_id)
        .field("Android_Interstitial_id", &Pemb_MediationHandler::Android_Interstitial_id)
        .field("Android_RewardVideo_id", &Pemb_MediationHandler::Android_RewardVideo_id)
        .field("Android_NativeAd_id", &Pemb_MediationHandler::Android_NativeAd_id)
        .method("RequestBanner", &Pemb_MediationHandler::RequestBanner)
        .method("DestroyBanner", &Pemb_MediationHandler::DestroyBanner)
        .method("RequestInterstitial", &Pemb_MediationHandler::RequestInterstitial)
        .method("RequestRewardBasedVideo", &Pemb_MediationHandler::RequestRewardBasedVideo)
        .method("ShowInterstitial", &Pemb_MediationHandler::ShowInterstitial)
        .method("ShowRewardBasedVideo", &Pemb_MediationHandler::ShowRewardBasedVideo);
}

// The part of claimInstance that does not depend on the handler type. The `_duplicate` flag is
// needed besides the destroy request because start and update may still be called on the copy, and
// both test it.
bool MediationHandlerBase::stayAsInstance(bool anotherLives) {
    if (anotherLives) {
        _duplicate = true;
        world().destroy(objectRef());
        return false;
    }
    world().dontDestroyOnLoad(objectRef());
    return true;
}

void Pemb_MediationHandler::awake() {
    // A duplicate stops here and leaves the stored settings untouched.
    if (!claimInstance(Instance)) return;
    // First-run defaults: only the volumes the player has not stored yet.
    if (engine::PlayerPrefs::GetInt("SetVolume", 0) == 0) {
        // SetVolume marks the defaults as done, so this block runs once per settings store. A
        // player with only BGMVolume stored at 0.3 keeps it and gets SoundVolume 1.
        engine::PlayerPrefs::SetInt("SetVolume", 1);
        for (const char* key : {"BGMVolume", "SoundVolume"})
            if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetFloat(key, 1.0f);
    }
}

void Pemb_MediationHandler::RequestBanner(std::string position) {
    requestBanner(position == "BOTTOM" ? AdPosition::Bottom : AdPosition::Top);
}

void Pemb_MediationHandler::onInterstitialFailed() {
    // The count is raised before the test: failures one and two request again, the third does not.
    // It spans all of this component's interstitials rather than restarting with each new one.
    if (++InterstitialFailedToLoadChecker <= 2) RequestInterstitial();
}

void Pemb_MediationHandler::drawSecondColumn(float w, float h) {
    engine::Overlay& o = engine::overlay();
    // The first column ends at 0.45 of the width (0.1 + 0.35), so starting at 0.55 leaves a gap of
    // a tenth. The row heights match that column's interstitial buttons.
    float bw = w * 0.35f, bh = h * 0.15f, x = w * 0.55f;
    if (o.button({x, h * 0.4f, bw, bh}, "Request\nRewarded Video")) RequestRewardBasedVideo();
    if (o.button({x, h * 0.575f, bw, bh}, "Show\nRewarded Video")) ShowRewardBasedVideo();
}

// ---- TorvikMediationHandler ----------------------------------------------------------------------

TorvikMediationHandler::TorvikMediationHandler() {
    // Test placeholders; a shipped scene sets its own identifiers.
    Android_App_id = "cookling-test-app";
    Android_Interstitial_id = "cookling-test-interstitial";
    Android_RewardVideo_id = "cookling-test-rewarded-video";
}

void TorvikMediationHandler::reflect(engine::Reflector<TorvikMediationHandler>& r) {
    r.field("Android_App_id", &TorvikMediationHandler::Android_App_id)
        .field("Android_Banner_id", &TorvikMediationHandler::Android_Banner_id)
        .field("Android_Interstitial_id", &TorvikMediationHandler::Android_Interstitial_id)
        .field("Android_RewardVideo_id", &TorvikMediationHandler::Android_RewardVideo_id)
        .field("Android_NativeAd_id", &TorvikMediationHandler::Android_NativeAd_id)
        .method("RequestBanner", &TorvikMediationHandler::RequestBanner)
        .method("RequestInterstitial", &TorvikMediationHandler::RequestInterstitial)
        .method("RequestRewardBasedVideo", &TorvikMediationHandler::RequestRewardBasedVideo)
        .method("ShowInterstitial", &TorvikMediationHandler::ShowInterstitial)
        .method("ShowRewardBasedVideo", &TorvikMediationHandler::ShowRewardBasedVideo);
}

// The result can be ignored because nothing follows the claim here; start and update check
// `_duplicate` themselves.
void TorvikMediationHandler::awake() { claimInstance(Instance); }

adsdk::AdRequest TorvikMediationHandler::CreateAdRequest() {
    // Banners, interstitials and videos all load with the request built here, so a change affects
    // all three.
    return adsdk::AdRequest::Builder()
        .AddTestDevice(adsdk::AdRequest::TestDeviceSimulator)
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(adsdk::Gender::Male)
        .SetBirthday({1985, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void TorvikMediationHandler::drawSecondColumn(float w, float h) {
    engine::Overlay& o = engine::overlay();
    float bw = w * 0.35f, bh = h * 0.15f, x = w * 0.55f;
    o.button({x, h * 0.05f, bw, bh}, "Request Native\nExpress Ad");
    o.button({x, h * 0.225f, bw, bh}, "Destroy Native\nExpress Ad");
    if (o.button({x, h * 0.4f, bw, bh}, "Request\nRewarded Video")) RequestRewardBasedVideo();
    if (o.button({x, h * 0.575f, bw, bh}, "Show\nRewarded Video")) ShowRewardBasedVideo();
}

// ---- BannerActivate ------------------------------------------------------------------------------

void BannerActivate::reflect(engine::Reflector<BannerActivate>& r) {
    r.field("AdShow", &BannerActivate::AdShow).field("position", &BannerActivate::position);
}

void BannerActivate::start() {
    // With no live Pemb_MediationHandler the component does nothing. Otherwise the enum is turned
    // into the string that RequestBanner compares, where only the exact "BOTTOM" selects the
    // bottom.
    Pemb_MediationHandler* m = Pemb_MediationHandler::Instance.get();
    if (!m) return;
    if (AdShow) m->RequestBanner(position == BannerPosition::Bottom ? "BOTTOM" : "TOP");
    else m->DestroyBanner();
}

}  // namespace Orvane::Ads
