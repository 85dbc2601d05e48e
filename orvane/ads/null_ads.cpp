/*
 * Answers ad requests without a network. The callbacks run inside the show call itself, so a
 * caller must be ready for them before it asks.
 */
#include "orvane/ads/null_ads.h"

namespace Orvane::Ads::Api {

namespace {
// Either callback may be empty, so each is tested on its own.
void closedThenFailed(const Callback& onClosed, const Callback& onFailed) {
    if (onClosed) onClosed();
    if (onFailed) onFailed();
}
}  // namespace

void NullAdHandler::ShowInterstitialAd(Callback onClosed, Callback onFailed) { closedThenFailed(onClosed, onFailed); }

void NullAdHandler::ShowInterstitialAd(std::string_view, Callback onClosed, Callback onFailed) {
    closedThenFailed(onClosed, onFailed);
}

void NullAdHandler::ShowRewardedVideoAd(Callback, Callback, Callback) {}

void NullAdHandler::ShowRewardedVideoAd(std::string_view, Callback, Callback onClosed, Callback onFailed) {
    closedThenFailed(onClosed, onFailed);
}

}  // namespace Orvane::Ads::Api
