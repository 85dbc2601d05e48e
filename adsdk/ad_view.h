#pragma once
// The components of the ads the simulated network draws. Their look is a template in the data
// folder; the engine only knows the roles of its parts.
//
// AdView (on the template's root): counts the ad's time; shows `closeButton` after the close
// delay (a rewarded video: once `countdown` has run down and the reward is given). Its methods
// are for the template's buttons: "Close", "Click" (the ad itself was pressed: opens the parental
// gate), "GatePassed" and "GateFailed". Nothing leaves the game unless the gate is passed.
//
// ParentalGate (on the gate's hold button, inside the view): a grown-up holds it for
// `holdSeconds` (3) while `fill` fills up. Holding long enough tells the AdView above it that the
// gate is passed; letting go early, or "Cancel" (a tap beside the button), that it is not.
#include <memory>

#include "adsdk/mobile_ads.h"
#include "adsdk/network_settings.h"
#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/core/scene_event.h"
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

class ParentalGate : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    COOKLING_COMPONENT(ParentalGate, engine::Component)
    static void reflect(engine::Reflector<ParentalGate>& r);

    float holdSeconds = 3;
    engine::Ref<engine::Image> fill;

    void Cancel() { tell(false); }

    void onEnabled() override;
    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    void update() override;

private:
    void tell(bool passed);
    bool holding_ = false;
    float held_ = 0;
};

void registerAdsdkClasses();

}  // namespace adsdk
