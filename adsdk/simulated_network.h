#pragma once
// The ad network simulated inside the game, as the ads backend of one world: loads are answered
// after the configured latency, filled at the configured rate (spread evenly: a rate of 0.5 fills
// every second load) or failed with the configured messages in turn. Shown ads are drawn in the
// game from templates (a banner strip, a full-screen house ad, a rewarded video with a countdown),
// each driven by an AdView.
#include <memory>
#include <string>
#include <vector>

#include "adsdk/mobile_ads.h"
#include "adsdk/network_settings.h"
#include "engine/core/world.h"

namespace adsdk {

class SimulatedNetwork : public engine::System, public AdBackend {
public:
    // The settings every new network starts with: those given here, else the data folder's
    // ads/network.json when there is one, else the defaults.
    static void UseSettings(std::optional<NetworkSettings> settings);

    explicit SimulatedNetwork(engine::World& world);

    NetworkSettings& settings() { return settings_; }
    const std::string& appId() const { return appId_; }

    void Initialize(const std::string& appId) override;
    void Load(const std::shared_ptr<AdSlot>& slot, const SentRequest& request) override;
    void Show(const std::shared_ptr<AdSlot>& slot) override;
    void Destroy(const std::shared_ptr<AdSlot>& slot) override;
    void update(float deltaTime) override;

private:
    struct Pending {
        std::weak_ptr<AdSlot> slot;
        double due;
    };
    struct View {
        std::weak_ptr<AdSlot> slot;
        engine::ObjectRef object;
    };
    void deliverDue();
    void answer(const std::shared_ptr<AdSlot>& slot);
    void open(const std::shared_ptr<AdSlot>& slot, const std::string& templateName);
    void close(const AdSlot& slot);

    engine::World& world_;
    NetworkSettings settings_;
    std::string appId_;
    double now_ = 0;
    double fill_ = 0;      // fill owed so far; a load is filled when it reaches 1
    size_t failures_ = 0;  // failure messages used
    std::vector<Pending> pending_;
    std::vector<View> views_;
};

}  // namespace adsdk
