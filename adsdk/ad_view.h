#pragma once
// The components of the ads the simulated network draws. Their look is a template in the data
// folder; the engine only knows the roles of its parts.
//
// AdView (on the template's root): counts the ad's time; shows `closeButton` after the close
// delay (a rewarded video: once `countdown` has run down and the reward is given). Its methods
// are for the template's buttons: "Close", "Click" (the ad itself was pressed: opens the parental
// gate), "GatePassed" and "GateFailed". Nothing leaves the game unless the gate is passed.
//
// The gate is a ParentalGate (parental_gate.h) whose onPassed and onFailed the template wires to
// "GatePassed" and "GateFailed".
//
// A house ad shows one of its `creatives` on `creative`: the one `chooseCreative` picks (set by
// the game, which knows what the child has seen), else each in turn.
#include <functional>
#include <memory>
#include <vector>

#include "adsdk/mobile_ads.h"
#include "adsdk/network_settings.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace adsdk {

class AdView : public engine::Component {
    COOKLING_COMPONENT(AdView, engine::Component)
    static void reflect(engine::Reflector<AdView>& r);

    engine::ObjectRef closeButton;
    engine::Ref<engine::Text> countdown;  // rewarded video only
    engine::ObjectRef gate;
    engine::ObjectRef strip;  // banner only: moved to the top of the screen for a top banner
    engine::Ref<engine::Image> creative;
    std::vector<engine::SpritePtr> creatives;

    // Which of `count` creatives the next house ad shows (below count); none: each in turn.
    static inline std::function<size_t(size_t count)> chooseCreative;

    // Called by the network when the ad is shown.
    void bind(std::shared_ptr<AdSlot> slot, const NetworkSettings& settings);
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }
    // The close control once it can be pressed, else none.
    engine::ObjectRef closeControl() const;

    void Close();
    void Click();
    void GatePassed();
    void GateFailed();
    void update() override;

private:
    std::shared_ptr<AdSlot> slot_;
    NetworkSettings settings_;
    double elapsed_ = 0;
    bool rewarded_ = false;
};

void registerAdsdkClasses();

}  // namespace adsdk
