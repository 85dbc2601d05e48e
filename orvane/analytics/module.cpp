/*
 * Registers the analytics back ends, which the factory finds by interface, and the scene
 * components.
 */
#include "orvane/analytics/module.h"

#include "orvane/analytics/analytics_behaviour.h"

namespace Orvane::Analytics {

void ListClasses(engine::ModuleBuilder& m) {
    m.add<Api::IAnalyticsService>();
    // Needed beside the null class: below two table entries GetService returns only the null
    // service.
    m.add<Impl::GoogleAnalyticsService>().implements<Api::IAnalyticsService>().constructor<>();
    m.add<Api::NullAnalyticsService>().implements<Api::IAnalyticsService>().constructor<>();
}

void AddComponentClasses() {
    engine::ClassDB::add<Api::AnalyticsBehaviourBase>();
    engine::ClassDB::add<Api::AnalyticsBehaviourSession>();
}

}  // namespace Orvane::Analytics
