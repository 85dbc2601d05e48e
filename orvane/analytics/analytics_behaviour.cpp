#include "orvane/analytics/analytics_behaviour.h"

#include "engine/core/world.h"
#include "orvane/bootstrap/orvane_manager.h"
#include "orvane/framework/errors.h"

namespace Orvane::Analytics::Api {

COOKLING_DEFINE_COMPONENT(AnalyticsBehaviourBase)
COOKLING_DEFINE_COMPONENT(AnalyticsBehaviourSession)

void AnalyticsBehaviourBase::start() { _analytics = OrvaneManager::AnalyticsHandler(); }

void AnalyticsBehaviourSession::start() {
    AnalyticsBehaviourBase::start();
    _analytics->StartSession();
    world().dontDestroyOnLoad(objectRef());
}

void AnalyticsBehaviourSession::onDestroyed() {
    if (_analytics) _analytics->StopSession();  // no session was started when start() never ran
}

AnalyticsHandler::AnalyticsHandler(std::shared_ptr<IAnalyticsService> analyticsService)
    : _analyticsService(std::move(analyticsService)) {
    if (!_analyticsService) throw Common::ArgumentNullError("analyticsService");
    engine::World& world = engine::World::current();
    engine::ObjectRef session = world.createObject("AnalyticsBehaviourSession");
    session->addComponent<AnalyticsBehaviourSession>();
    // Kept from the start: a scene load requested in this same frame must not take the object
    // before its component has run.
    world.dontDestroyOnLoad(session);
}

}  // namespace Orvane::Analytics::Api
