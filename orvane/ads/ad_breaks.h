#pragma once
// When a child may see an interstitial: only after finishing a first dish, only at a natural
// break (the loading screen opens one around its advertisement step, never in the middle of a
// step), and at most one per three minutes. The mediation component asks before every show.
#include <string>

#include "engine/core/component.h"

namespace Orvane::Ads {

class AdBreaks {
public:
    static constexpr double MinimumGap = 180;  // seconds between two interstitials

    // The one set of rules of the running game.
    static AdBreaks& Shared();

    void PlayFinished() { _playFinished = true; }
    // Opens a natural break for as long as the returned guard lives.
    class Break {
    public:
        explicit Break(AdBreaks& b) : _b(b) { ++_b._breaks; }
        ~Break() { --_b._breaks; }
        Break(const Break&) = delete;
        Break& operator=(const Break&) = delete;

    private:
        AdBreaks& _b;
    };
    Break OpenBreak() { return Break(*this); }

    // Why an interstitial may not show at `now` (seconds of game time), or empty when it may.
    std::string Refusal(double now) const;
    void Shown(double now) {
        _lastShown = now;
        _shownOnce = true;
    }
    void Reset() { *this = AdBreaks(); }

private:
    bool _playFinished = false;
    int _breaks = 0;
    bool _shownOnce = false;
    double _lastShown = 0;
};

// Placed on what a scene shows when a dish is finished (its end buttons): once that object is
// active, interstitials may follow at the next natural break.
class DishFinished : public engine::Component {
    COOKLING_COMPONENT(DishFinished, engine::Component)
    void awake() override { AdBreaks::Shared().PlayFinished(); }
};

}  // namespace Orvane::Ads
