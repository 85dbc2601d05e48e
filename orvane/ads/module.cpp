#include "orvane/ads/module.h"

#include "orvane/ads/null_ads.h"
#include "orvane/ads/single_advertisement_handler.h"

namespace Orvane::Ads {

void ListClasses(engine::ModuleBuilder& m) {
    m.add<Api::IAdNetwork>();
    m.add<Api::IAdHandler>();
    m.add<Api::NullAdHandler>().implements<Api::IAdHandler>().constructor<>();
    m.add<Api::NullAdNetwork>().implements<Api::IAdNetwork>().constructor<>();
    m.add<Impl::SingleAdvertisementHandler>()
        .implements<Api::IAdHandler>()
        .constructor<std::shared_ptr<Api::IAdNetworkFactory>>();
}

}  // namespace Orvane::Ads
