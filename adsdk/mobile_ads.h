#pragma once
// The mobile ads SDK the game's mediation components drive: initialisation with an application id,
// banner views, interstitials and the one shared rewarded-video object, each with the notices a
// mobile SDK gives (loaded, failed with a message, opening, closed, leaving the application; for
// the video also started and rewarded).
//
// Child safety is the SDK's global configuration, fixed for this game: every request goes out
// child-directed with the maximum content rating "G", carrying no targeting (no keywords, gender,
// birthday or extras), whatever the caller put into its AdRequest. Every load is recorded (what
// was asked, what was sent) for tests and the debug panel.
//
// The ads come from a backend: the simulated network (simulated_network.h) unless a real SDK
// binding is installed with MobileAds::SetBackend.
#include <memory>
#include <string>
#include <vector>

#include "adsdk/ad_request.h"
#include "adsdk/notice.h"

namespace adsdk {

enum class AdKind { Banner, Interstitial, RewardedVideo };
enum class AdPosition { Top, Bottom };

struct Reward {
    std::string Type;
    double Amount = 0;
};

// The state one ad object shares with the backend that serves it.
struct AdSlot {
    AdKind kind;
    std::string adUnitId;
    AdPosition position = AdPosition::Bottom;
    bool loaded = false;
    bool destroyed = false;

    Notice<> OnAdLoaded;
    Notice<const std::string&> OnAdFailedToLoad;  // the network's message
    Notice<> OnAdOpening;
    Notice<> OnAdStarted;                // rewarded video only
    Notice<const Reward&> OnAdRewarded;  // rewarded video only
    Notice<> OnAdClosed;
    Notice<> OnAdLeavingApplication;
};

// What a backend (the simulated network or a real SDK binding) does for the ad objects.
class AdBackend {
public:
    virtual ~AdBackend() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // Fetches an ad into the slot; answers later with loaded or failed-to-load.
    virtual void Load(const std::shared_ptr<AdSlot>& slot, const SentRequest& request) = 0;
    // Shows a loaded ad (a banner is shown as soon as it loads).
    virtual void Show(const std::shared_ptr<AdSlot>& slot) = 0;
    virtual void Destroy(const std::shared_ptr<AdSlot>& slot) = 0;
};

struct RequestRecord {
    AdKind kind;
    AdRequest asked;
    SentRequest sent;
};

class MobileAds {
public:
    // The configuration every request is sent under; not changeable by the game.
    static constexpr bool TagForChildDirectedTreatment = true;
    static constexpr const char* MaxAdContentRating = "G";

    static void Initialize(const std::string& appId);
    // Null goes back to the simulated network of the current world.
    static void SetBackend(std::shared_ptr<AdBackend> backend);
    static AdBackend& Backend();

    // What goes out for `asked`: see the configuration above.
    static SentRequest Sanitize(const AdRequest& asked, const std::string& adUnitId);
    // The loads since the start (or the last ClearRecords), in order; the latest 256.
    static const std::vector<RequestRecord>& Records();
    static void ClearRecords();

    // Used by the ad objects: sanitises, records and hands the load to the backend.
    static void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& asked);
};

// The common part of the three ad objects: the slot and its notices.
class AdObject {
public:
    AdSlot& notices() { return *slot_; }
    bool IsLoaded() const { return slot_->loaded; }
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }

protected:
    explicit AdObject(std::shared_ptr<AdSlot> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<AdSlot> slot_;
};

class BannerView : public AdObject {
public:
    // A smart banner (full screen width) at the top or bottom of the screen.
    BannerView(std::string adUnitId, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    void LoadAd(const AdRequest& request) { MobileAds::Load(slot_, request); }
    void Destroy();
};

class InterstitialAd : public AdObject {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    void LoadAd(const AdRequest& request) { MobileAds::Load(slot_, request); }
    void Show();
    void Destroy();
};

// The SDK's single rewarded-video object, shared by everybody who asks for it.
class RewardBasedVideoAd : public AdObject {
public:
    static RewardBasedVideoAd& Instance();
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    void Show();

private:
    RewardBasedVideoAd();
};

}  // namespace adsdk
