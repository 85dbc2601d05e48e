/*
 * Makes the ad classes known by type: the service's interfaces and implementations go to the class
 * registry, the scene components to the engine's ClassDB. The two functions are independent and
 * share no state.
 */
#include "orvane/ads/module.h"

#include "orvane/ads/ad_breaks.h"
#include "orvane/ads/mediation_handler.h"
#include "orvane/ads/null_ads.h"
#include "orvane/ads/single_advertisement_handler.h"
#include "orvane/ads/video_ad_handler.h"

namespace Orvane::Ads {

void ListClasses(engine::ModuleBuilder& m) {
    m.add<Api::IAdNetwork>();
    m.add<Api::IAdHandler>();
    m.add<Api::NullAdHandler>().implements<Api::IAdHandler>().constructor<>();
    m.add<Api::NullAdNetwork>().implements<Api::IAdNetwork>().constructor<>();
    // Built from a network factory, not from a network: its constructor asks the factory for
    // "default" and throws when either the factory or the network is null.
    m.add<Impl::SingleAdvertisementHandler>()
        .implements<Api::IAdHandler>()
        .constructor<std::shared_ptr<Api::IAdNetworkFactory>>();
}

void AddComponentClasses() {
    engine::ClassDB::add<MediationHandlerBase>();
    engine::ClassDB::add<Pemb_MediationHandler>();
    engine::ClassDB::add<TorvikMediationHandler>();
    engine::ClassDB::add<BannerActivate>();
    engine::ClassDB::add<VideoAdHandler>();
    engine::ClassDB::add<AdHandlerDebugger>();
    engine::ClassDB::add<TestCode_RequestVideoReward>();
    engine::ClassDB::add<PreloadInterstitialAd>();
    engine::ClassDB::add<PreloadRewardedVideoAd>();
    engine::ClassDB::add<DishFinished>();
}

}  // namespace Orvane::Ads
