/*
 * Plays the part of an ad network inside one world. A load waits in a queue until the network's
 * clock passes its latency, then the fill rate decides between an ad and a failure message.
 * Showing an ad instantiates a template and binds its AdView, which runs the ad from there on. The
 * queue holds slots weakly, so a load whose slot is gone is dropped unanswered.
 */
#include "adsdk/simulated_network.h"

#include <optional>

#include "adsdk/ad_view.h"
#include "engine/core/log.h"
#include "engine/files/files.h"

namespace adsdk {

namespace {

// One choice for the whole program. A network reads it once, when constructed, so it must be set
// before that to matter.
std::optional<NetworkSettings>& chosenSettings() {
    static std::optional<NetworkSettings> s;
    return s;
}

NetworkSettings startSettings(engine::World& world) {
    if (chosenSettings()) return *chosenSettings();
    std::string file = world.assets().fullPath("ads/network.json");
    if (!engine::files::exists(file)) return {};
    try {
        return NetworkSettings::readFile(file);
    } catch (const SettingsError& e) {
        engine::log::error(std::string("adsdk: ") + e.what() + "; the network runs on its defaults");
        return {};
    }
}

const char* kindName(AdKind k) {
    switch (k) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::RewardedVideo:
        return "rewarded video";
    }
    return "ad";
}

}  // namespace

void SimulatedNetwork::UseSettings(std::optional<NetworkSettings> settings) { chosenSettings() = std::move(settings); }

SimulatedNetwork::SimulatedNetwork(engine::World& world) : world_(world), settings_(startSettings(world)) {}

void SimulatedNetwork::Initialize(const std::string& appId) {
    appId_ = appId;
    engine::log::info("adsdk: initialised for " + appId + " (child-directed, max rating " +
                      MobileAds::MaxAdContentRating + ")");
}

void SimulatedNetwork::Load(const std::shared_ptr<AdSlot>& slot, const SentRequest&) {
    // A new load replaces one still waiting for the same slot, so the two get a single answer,
    // timed from the latest load.
    std::erase_if(pending_, [&](const Pending& p) { return p.slot.lock() == slot; });
    pending_.push_back({slot, now_ + settings_.latency});
    if (settings_.latency <= 0) deliverDue();
}

void SimulatedNetwork::update(float) {
    now_ += world_.time().unscaledDeltaTime;
    deliverDue();
}

void SimulatedNetwork::deliverDue() {
    std::vector<std::shared_ptr<AdSlot>> due;
    std::erase_if(pending_, [&](const Pending& p) {
        auto slot = p.slot.lock();
        if (!slot || slot->destroyed) return true;
        if (p.due > now_ + 1e-9) return false;
        due.push_back(slot);
        return true;
    });
    // Answers go out after the queue is settled, because a listener may load again at once, and
    // that would change pending_ under a running erase_if.
    for (auto& slot : due) answer(slot);
}

void SimulatedNetwork::answer(const std::shared_ptr<AdSlot>& slot) {
    // The share carries over between loads: from 0 at rate 0.5, the first load reaches 0.5 and
    // fails, the second reaches 1 and gets an ad. The small tolerance covers sums such as 0.1
    // added ten times, which end just under 1.
    fill_ += settings_.fillRate;
    if (fill_ >= 1 - 1e-9) {
        fill_ -= 1;
        // Set before the notice, so a listener may call Show from inside it.
        slot->loaded = true;
        if (slot->kind == AdKind::Banner) open(slot, settings_.bannerTemplate);
        slot->OnAdLoaded.Raise();
        return;
    }
    const std::string& message = settings_.failureMessages[failures_++ % settings_.failureMessages.size()];
    slot->OnAdFailedToLoad.Raise(message);
}

void SimulatedNetwork::Show(const std::shared_ptr<AdSlot>& slot) {
    if (!slot->loaded || slot->kind == AdKind::Banner) return;
    slot->loaded = false;  // an ad is shown once
    open(slot, slot->kind == AdKind::Interstitial ? settings_.interstitialTemplate : settings_.videoTemplate);
    slot->OnAdOpening.Raise();
    if (slot->kind == AdKind::RewardedVideo) slot->OnAdStarted.Raise();
}

void SimulatedNetwork::open(const std::shared_ptr<AdSlot>& slot, const std::string& templateName) {
    // Closing an earlier view first leaves a slot with at most one on screen.
    close(*slot);
    auto t = world_.loadTemplate(templateName);
    AdView* view = nullptr;
    engine::ObjectRef object;
    if (t) {
        object = world_.instantiate(*t);
        world_.dontDestroyOnLoad(object);
        view = object->getComponentInChildren<AdView>(true);
    }
    if (!view) {
        engine::log::error(std::string("adsdk: no ad view in template ") + templateName + "; the " +
                           kindName(slot->kind) + " closes at once");
        if (object) world_.destroy(object);
        if (slot->kind != AdKind::Banner) slot->OnAdClosed.Raise();
        return;
    }
    view->bind(slot, settings_);
    views_.push_back({slot, object});
}

void SimulatedNetwork::close(const AdSlot& slot) {
    std::erase_if(views_, [&](const View& v) {
        auto s = v.slot.lock();
        // An AdView keeps its slot alive until it is closed or destroyed, so an expired entry has
        // no view left to destroy and is just dropped.
        if (s && s.get() != &slot) return false;
        if (s && v.object) world_.destroy(v.object);
        return true;
    });
}

void SimulatedNetwork::Destroy(const std::shared_ptr<AdSlot>& slot) {
    std::erase_if(pending_, [&](const Pending& p) { return p.slot.lock() == slot; });
    close(*slot);
}

}  // namespace adsdk
