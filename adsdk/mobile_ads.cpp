/*
 * Turns calls on the ad objects into calls on one backend, with a slot as the state both sides
 * share. A load is stripped of targeting, recorded and handed on; the backend later sets the
 * slot's loaded flag, which Show checks. Banners and interstitials tell the backend to let go of
 * their slot when destroyed, while the rewarded video lives as long as the program.
 */
#include "adsdk/mobile_ads.h"

#include "adsdk/simulated_network.h"
#include "engine/core/world.h"

namespace adsdk {

namespace {

constexpr size_t kMaxRecords = 256;

std::shared_ptr<AdBackend>& boundBackend() {
    static std::shared_ptr<AdBackend> backend;
    return backend;
}

std::vector<RequestRecord>& records() {
    static std::vector<RequestRecord> r;
    return r;
}

std::shared_ptr<AdSlot> newSlot(AdKind kind, std::string adUnitId) {
    auto slot = std::make_shared<AdSlot>();
    slot->kind = kind;
    slot->adUnitId = std::move(adUnitId);
    return slot;
}

}  // namespace

void MobileAds::Initialize(const std::string& appId) { Backend().Initialize(appId); }

void MobileAds::SetBackend(std::shared_ptr<AdBackend> backend) { boundBackend() = std::move(backend); }

AdBackend& MobileAds::Backend() {
    if (auto& b = boundBackend()) return *b;
    return engine::World::current().system<SimulatedNetwork>();
}

SentRequest MobileAds::Sanitize(const AdRequest& asked, const std::string& adUnitId) {
    // Test devices mark test traffic and say nothing about the player; they are the one field kept.
    return SentRequest{adUnitId, asked.testDevices, TagForChildDirectedTreatment, std::string(MaxAdContentRating)};
}

const std::vector<RequestRecord>& MobileAds::Records() { return records(); }
void MobileAds::ClearRecords() { records().clear(); }

void MobileAds::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& asked) {
    SentRequest sent = Sanitize(asked, slot->adUnitId);
    auto& r = records();
    if (r.size() >= kMaxRecords) r.erase(r.begin());  // a long session keeps its latest loads
    r.push_back({slot->kind, asked, sent});
    // Cleared before the hand-over, because a backend may answer inside Load, as the simulated one
    // does at zero latency; clearing it afterwards would wipe out that answer.
    slot->loaded = false;
    Backend().Load(slot, sent);
}

BannerView::BannerView(std::string adUnitId, AdPosition position)
    : AdObject(newSlot(AdKind::Banner, std::move(adUnitId))) {
    slot_->position = position;
}

BannerView::~BannerView() { Destroy(); }

void BannerView::Destroy() {
    // The destructor calls this too, so the flag keeps an explicit Destroy from reaching the
    // backend twice.
    if (slot_->destroyed) return;
    slot_->destroyed = true;
    slot_->loaded = false;
    // With neither a world nor a bound backend there is nobody to tell, and Backend() would have
    // no world to take the network from.
    if (engine::World::currentOrNull() || boundBackend()) MobileAds::Backend().Destroy(slot_);
}

InterstitialAd::InterstitialAd(std::string adUnitId) : AdObject(newSlot(AdKind::Interstitial, std::move(adUnitId))) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::Show() {
    if (slot_->loaded && !slot_->destroyed) MobileAds::Backend().Show(slot_);
}

void InterstitialAd::Destroy() {
    if (slot_->destroyed) return;
    slot_->destroyed = true;
    slot_->loaded = false;
    if (engine::World::currentOrNull() || boundBackend()) MobileAds::Backend().Destroy(slot_);
}

RewardBasedVideoAd::RewardBasedVideoAd() : AdObject(newSlot(AdKind::RewardedVideo, "")) {}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    // Set before Load, which copies the unit id from the slot into the sent request.
    slot_->adUnitId = adUnitId;
    MobileAds::Load(slot_, request);
}

void RewardBasedVideoAd::Show() {
    if (slot_->loaded) MobileAds::Backend().Show(slot_);
}

}  // namespace adsdk
