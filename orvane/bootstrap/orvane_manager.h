#pragma once
// The framework bootstrap: builds the service factories once, obtains the services, wires them
// together and publishes four of them for the rest of the process.
#include <memory>
#include <string_view>

#include "engine/core/class_registry.h"
#include "orvane/ads/ad_interfaces.h"
#include "orvane/analytics/analytics_service.h"
#include "orvane/notifications/notification_handler.h"
#include "orvane/sceneflow/scene_loading.h"

namespace Orvane {

struct FrameworkServices {
    std::shared_ptr<Ads::Api::IAdvertisement> Advertisement;
    std::shared_ptr<LoadingScreen::Api::ILoadingScreenHandler> LoadingScreenHandler;
    std::shared_ptr<Notifications::Api::INotificationHandler> NotificationHandler;
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> AnalyticsHandler;
};

// Loads the framework's modules into the class registry, in layer order (once each), and adds
// its scene components to the engine's class database.
void LoadFrameworkModules(engine::ClassRegistry& registry = engine::ClassRegistry::global());

// The bootstrap over `registry`: seven factories, each service obtained and wired in a fixed
// order. Needs a current world (the analytics handler creates its session object there). Every
// failure propagates as it is.
FrameworkServices Bootstrap(const engine::ClassRegistry& registry);

class OrvaneManager {
public:
    static constexpr std::string_view Default = "default";

    // The first use of any of these runs the bootstrap over the global registry; later uses
    // return the same objects for the rest of the process.
    static const std::shared_ptr<Ads::Api::IAdvertisement>& Advertisement() { return Init().Advertisement; }
    static const std::shared_ptr<LoadingScreen::Api::ILoadingScreenHandler>& LoadingScreenHandler() {
        return Init().LoadingScreenHandler;
    }
    static const std::shared_ptr<Notifications::Api::INotificationHandler>& NotificationHandler() {
        return Init().NotificationHandler;
    }
    static const std::shared_ptr<Analytics::Api::IAnalyticsHandler>& AnalyticsHandler() {
        return Init().AnalyticsHandler;
    }

private:
    static const FrameworkServices& Init();
};

}  // namespace Orvane
