/*
 * Supplies analytics back ends by lower-cased class name, naming NullAnalyticsService as the one
 * the inherited GetService falls back to.
 */
#pragma once
// The factory of the analytics back ends.
#include "orvane/analytics/analytics_service.h"
#include "orvane/framework/factory.h"

namespace Orvane::Analytics::Api {

class AnalyticsServiceFactory : public Common::Impl::DefaultFactoryBase<IAnalyticsService> {
public:
    explicit AnalyticsServiceFactory(const engine::ClassRegistry& registry = engine::ClassRegistry::global())
        : DefaultFactoryBase(registry), _nullService(Common::Impl::NullIdentifierOf<NullAnalyticsService>()) {}
    std::string GetNullIdentifier() const override { return _nullService; }

private:
    // Set only after the base constructor has filled the table, so GetTypes must not rely on it.
    std::string _nullService;
};

}  // namespace Orvane::Analytics::Api
