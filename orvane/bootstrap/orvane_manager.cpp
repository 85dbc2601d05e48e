/*
 * Builds the framework's services and publishes them once per process. An accessor calls Init,
 * which loads the modules into the global class registry and then runs Bootstrap over it.
 * Bootstrap obtains services from factories in dependency order: the ad and analytics handlers
 * come before the loading screen handler that receives both. The result, or the exception that
 * stopped it, is kept for all later calls.
 */
#include "orvane/bootstrap/orvane_manager.h"

#include <exception>
#include <variant>

#include "orvane/ads/ad_factories.h"
#include "orvane/ads/module.h"
#include "orvane/ads/null_ads.h"
#include "orvane/analytics/analytics_factory.h"
#include "orvane/analytics/module.h"
#include "orvane/notifications/module.h"
#include "orvane/notifications/notification_factories.h"
#include "orvane/sceneflow/module.h"
#include "orvane/sceneflow/scene_factories.h"
#include "orvane/ui/module.h"

namespace Orvane {

// Must run before Bootstrap, whose factories work from the registry filled here. The component
// classes take no registry, so they go to the engine's class database whichever registry is
// passed.
void LoadFrameworkModules(engine::ClassRegistry& registry) {
    registry.load("Orvane.Ads", Ads::ListClasses);
    registry.load("Orvane.LoadingScreen", LoadingScreen::ListClasses);
    registry.load("Orvane.Notifications", Notifications::ListClasses);
    registry.load("Orvane.Analytics", Analytics::ListClasses);
    Ads::AddComponentClasses();
    LoadingScreen::AddComponentClasses();
    Analytics::AddComponentClasses();
    Notifications::AddComponentClasses();
    UI::AddComponentClasses();
}

FrameworkServices Bootstrap(const engine::ClassRegistry& registry) {
    using namespace Ads::Api;
    using namespace LoadingScreen::Api;
    FrameworkServices s;

    // Shared rather than local like the other factories, because it is handed to the ad handler as
    // a construction argument.
    auto networkFactory = std::make_shared<AdNetworkFactory>(registry);
    AdHandlerFactory handlerFactory(registry);
    std::shared_ptr<IAdHandler> adHandler =
        handlerFactory.GetService(OrvaneManager::Default, {std::shared_ptr<IAdNetworkFactory>(networkFactory)});
    s.Advertisement = std::make_shared<OrvaneAdvertisement>(adHandler);

    Notifications::Api::LocalNotificationFactory localFactory(registry);
    Notifications::Api::RemoteNotificationFactory remoteFactory(registry);
    auto local = localFactory.GetService(OrvaneManager::Default, {});
    auto remote = remoteFactory.GetService(OrvaneManager::Default, {});
    s.NotificationHandler = std::make_shared<Notifications::Api::NotificationHandler>(local, remote);

    Analytics::Api::AnalyticsServiceFactory analyticsFactory(registry);
    // This constructor creates the session object, whose start() asks OrvaneManager for the
    // analytics handler. That start must come after Init has returned, since re-entering the
    // initialisation of a function-local static is undefined behaviour.
    s.AnalyticsHandler =
        std::make_shared<Analytics::Api::AnalyticsHandler>(analyticsFactory.GetService(OrvaneManager::Default, {}));

    SceneLoaderFactory sceneLoaderFactory(registry);
    LoadingScreenFactory loadingScreenFactory(registry);
    std::shared_ptr<ISceneLoader> sceneLoader = sceneLoaderFactory.GetService(OrvaneManager::Default, {});
    // Requested by the factory's null identifier instead of Default, so the handler has a loading
    // screen instance from the outset.
    std::shared_ptr<ILoadingScreen> nullLoadingScreen =
        loadingScreenFactory.GetService(loadingScreenFactory.GetNullIdentifier(), {});

    auto loadingScreenHandler = std::make_shared<LoadingScreenHandler>(sceneLoader, adHandler, s.AnalyticsHandler);
    s.LoadingScreenHandler = loadingScreenHandler;
    loadingScreenHandler->SetLoadingScreenInstance(nullLoadingScreen);
    return s;
}

// Once-only, like the platform's static initialisation of a class: the first use runs the
// bootstrap. When it fails, the failure is kept and every later use rethrows that same error
// without running the bootstrap again: its steps have side effects (the analytics session object,
// ad preloads) that must not repeat, and a half-built framework is never published.
const FrameworkServices& OrvaneManager::Init() {
    // A function-local static is initialised by one thread while others wait, so concurrent first
    // uses still run the bootstrap once.
    static const std::variant<FrameworkServices, std::exception_ptr> state =
        []() -> std::variant<FrameworkServices, std::exception_ptr> {
        try {
            LoadFrameworkModules();
            return Bootstrap(engine::ClassRegistry::global());
        } catch (...) {
            // Returning the exception as a value completes the initialisation. If it escaped the
            // lambda, the language would treat the static as uninitialised and run everything
            // again on the next call.
            return std::current_exception();
        }
    }();
    if (auto* failure = std::get_if<std::exception_ptr>(&state)) std::rethrow_exception(*failure);
    return std::get<FrameworkServices>(state);
}

}  // namespace Orvane
