/*
 * Two factories create ad networks and ad handlers from a description on one common base. They
 * differ in where the caller's parameters go: a network receives them in Init after creation, a
 * handler while it is being created.
 */
#pragma once
// The factories of the ad networks and ad handlers.
#include "orvane/ads/ad_interfaces.h"
#include "orvane/framework/factory.h"

namespace Orvane::Ads::Api {

class AdNetworkFactory : public Common::Impl::DefaultFactoryBase<IAdNetwork>, public IAdNetworkFactory {
public:
    explicit AdNetworkFactory(const engine::ClassRegistry& registry = engine::ClassRegistry::global());
    std::string GetNullIdentifier() const override { return _nullNetwork; }
    // Networks are always created without arguments; the caller's parameters go to Init.
    std::shared_ptr<IAdNetwork> GetService(std::optional<std::string_view> description,
                                           const engine::ClassArgs& parameters) override;

private:
    // Filled in the constructor, so GetNullIdentifier has its answer from then on.
    std::string _nullNetwork;
};

class AdHandlerFactory : public Common::Impl::DefaultFactoryBase<IAdHandler>, public IAdHandlerFactory {
public:
    explicit AdHandlerFactory(const engine::ClassRegistry& registry = engine::ClassRegistry::global());
    std::string GetNullIdentifier() const override { return _nullAdHandler; }
    // The base's method does not implement the interface's pure one by itself, so this override
    // joins the two.
    std::shared_ptr<IAdHandler> GetService(std::optional<std::string_view> description,
                                           const engine::ClassArgs& parameters) override {
        return DefaultFactoryBase::GetService(description, parameters);
    }

private:
    std::string _nullAdHandler;
};

}  // namespace Orvane::Ads::Api
