/*
 * Provides one factory each for the local and remote notification services. Both leave the work to
 * the shared base and add only the identifier of their null service.
 */
#pragma once
// The factories of the local and remote notification back ends.
#include "orvane/framework/factory.h"
#include "orvane/notifications/notification_services.h"

namespace Orvane::Notifications::Api {

class LocalNotificationFactory : public Common::Impl::DefaultFactoryBase<ILocalNotification> {
public:
    explicit LocalNotificationFactory(const engine::ClassRegistry& registry = engine::ClassRegistry::global())
        : DefaultFactoryBase(registry), _null(Common::Impl::NullIdentifierOf<NullLocalNotificationService>()) {}
    std::string GetNullIdentifier() const override { return _null; }

private:
    // Computed once, in the constructor, and returned by copy. The base is constructed before it,
    // so the base's constructor cannot rely on GetNullIdentifier.
    std::string _null;
};

class RemoteNotificationFactory : public Common::Impl::DefaultFactoryBase<IRemoteNotification> {
public:
    explicit RemoteNotificationFactory(const engine::ClassRegistry& registry = engine::ClassRegistry::global())
        : DefaultFactoryBase(registry), _null(Common::Impl::NullIdentifierOf<NullRemoteNotificationService>()) {}
    std::string GetNullIdentifier() const override { return _null; }

private:
    std::string _null;
};

}  // namespace Orvane::Notifications::Api
