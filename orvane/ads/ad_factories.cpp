/*
 * Creates ad networks and handlers through the common default factory, each constructor storing
 * the identifier of its null class.
 */
#include "orvane/ads/ad_factories.h"

#include "orvane/ads/null_ads.h"

namespace Orvane::Ads::Api {

using Common::Impl::NullIdentifierOf;

AdNetworkFactory::AdNetworkFactory(const engine::ClassRegistry& registry)
    : DefaultFactoryBase(registry), _nullNetwork(NullIdentifierOf<NullAdNetwork>()) {}

std::shared_ptr<IAdNetwork> AdNetworkFactory::GetService(std::optional<std::string_view> description,
                                                         const engine::ClassArgs& parameters) {
    // The network is created with empty arguments, and the caller's parameters reach it through
    // Init, which is skipped when nothing was created.
    std::shared_ptr<IAdNetwork> network = DefaultFactoryBase::GetService(description, {});
    if (network) network->Init(parameters);
    return network;
}

AdHandlerFactory::AdHandlerFactory(const engine::ClassRegistry& registry)
    : DefaultFactoryBase(registry), _nullAdHandler(NullIdentifierOf<NullAdHandler>()) {}

}  // namespace Orvane::Ads::Api
