/*
 * Keeps the shared interstitial rules and reports the first one that forbids a show.
 */
#include "orvane/ads/ad_breaks.h"

#include <cmath>

namespace Orvane::Ads {

COOKLING_DEFINE_COMPONENT(DishFinished)

AdBreaks& AdBreaks::Shared() {
    static AdBreaks rules;
    return rules;
}

std::string AdBreaks::Refusal(double now) const {
    if (!_playFinished) return "no dish finished yet";
    if (_breaks == 0) return "not at a break";
    // After a show at 100 s, 279 s is refused and 280 s passes.
    if (_shownOnce && now - _lastShown < MinimumGap)
        return "the last one was " + std::to_string(int(std::floor(now - _lastShown))) + " s ago";
    return "";
}

}  // namespace Orvane::Ads
