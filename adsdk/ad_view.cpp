/*
 * Runs one ad on screen from the moment a slot is bound to it until it is closed. Updates add up
 * unscaled frame time, and from that total the close button appears or the video's reward is
 * given. Button presses reach the slot as notices, with a press on the ad going through the gate
 * first. The slot pointer tells whether the ad is live: while it is null, before bind and after
 * Close, nothing is raised.
 */
#include "adsdk/ad_view.h"

#include <cmath>

#include "adsdk/parental_gate.h"
#include "engine/core/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace adsdk {

COOKLING_DEFINE_COMPONENT(AdView)

void AdView::reflect(engine::Reflector<AdView>& r) {
    r.field("closeButton", &AdView::closeButton)
        .field("countdown", &AdView::countdown)
        .field("gate", &AdView::gate)
        .field("strip", &AdView::strip)
        .field("creative", &AdView::creative)
        .field("creatives", &AdView::creatives)
        .method("Close", &AdView::Close)
        .method("Click", &AdView::Click)
        .method("GatePassed", &AdView::GatePassed)
        .method("GateFailed", &AdView::GateFailed);
}

void AdView::bind(std::shared_ptr<AdSlot> slot, const NetworkSettings& settings) {
    slot_ = std::move(slot);
    settings_ = settings;
    elapsed_ = 0;
    rewarded_ = false;
    if (closeButton) closeButton->setActive(false);
    if (gate) gate->setActive(false);
    if (creative && !creatives.empty()) {
        // The counter is shared by the views, so successive ads move on through the list. The
        // remainder keeps either choice in range: with three creatives, turns 0, 1, 2, 3 show 0,
        // 1, 2, 0.
        static size_t inTurn = 0;
        size_t pick = chooseCreative ? chooseCreative(creatives.size()) : inTurn++;
        creative->sprite = creatives[pick % creatives.size()];
    }
    if (auto* r = componentOn<engine::RectTransform>(strip); r && slot_->position == AdPosition::Top) {
        r->setAnchorMin({0, 1});
        r->setAnchorMax({1, 1});
        r->setPivot({0.5f, 1});
        r->setAnchoredPosition({0, 0});
    }
    update();
}

engine::ObjectRef AdView::closeControl() const {
    engine::Object* c = closeButton.get();
    return c && c->activeInHierarchy() && !(gate && gate->activeInHierarchy()) ? closeButton : engine::ObjectRef();
}

void AdView::update() {
    if (!slot_) return;
    elapsed_ += world().time().unscaledDeltaTime;
    bool video = slot_->kind == AdKind::RewardedVideo;
    if (video && !rewarded_) {
        double left = settings_.videoSeconds - elapsed_;
        // Rounding up keeps the last second on screen: 4.2 seconds left reads 5, 0.1 reads 1, and
        // 0 appears only at the end.
        if (countdown) countdown->SetText(std::to_string(int(std::ceil(std::max(0.0, left)))));
        if (left > 1e-6) return;
        rewarded_ = true;
        if (countdown) countdown->object().setActive(false);
        slot_->OnAdRewarded.Raise(settings_.reward);
    }
    bool closable = video ? rewarded_ : elapsed_ + 1e-6 >= settings_.closeButtonDelay;
    if (closable && closeButton && !closeButton->activeSelf()) closeButton->setActive(true);
}

void AdView::Close() {
    if (!slot_) return;
    // Taking the slot out first makes a second Close return early, and the local pointer keeps the
    // slot alive while its listeners run.
    auto slot = std::move(slot_);
    world().destroy(objectRef());
    if (settings_.closeNeverComes) return;
    slot->OnAdClosed.Raise();
}

void AdView::Click() {
    if (!slot_ || !gate) return;
    engine::log::info("adsdk: the ad was pressed; the parental gate asks for a grown-up");
    gate->setActive(true);
}

void AdView::GatePassed() {
    if (gate) gate->setActive(false);
    if (!slot_) return;
    engine::log::info("adsdk: parental gate passed; the advertiser's page would open now");
    slot_->OnAdLeavingApplication.Raise();
}

void AdView::GateFailed() {
    if (gate) gate->setActive(false);
    engine::log::info("adsdk: parental gate not passed; the game stays");
}

void registerAdsdkClasses() {
    engine::ClassDB::add<AdView>();
    engine::ClassDB::add<ParentalGate>();
}

}  // namespace adsdk
