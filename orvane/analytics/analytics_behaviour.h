#pragma once
// Scene components that connect the analytics service to the running game.
#include <memory>

#include "engine/core/component.h"
#include "orvane/analytics/analytics_service.h"

namespace Orvane::Analytics::Api {

// Takes the framework's analytics handler before its first frame.
class AnalyticsBehaviourBase : public engine::Component {
    COOKLING_COMPONENT(AnalyticsBehaviourBase, engine::Component)
    void start() override;

protected:
    AnalyticsBehaviourBase() = default;  // abstract: only subclasses are placed
    std::shared_ptr<IAnalyticsHandler> _analytics;
};

// Starts the analytics session before its first frame and stops it when destroyed; the object
// survives scene changes, so in practice the span is the whole run.
class AnalyticsBehaviourSession : public AnalyticsBehaviourBase {
    COOKLING_COMPONENT(AnalyticsBehaviourSession, AnalyticsBehaviourBase)
    void start() override;
    void onDestroyed() override;
};

}  // namespace Orvane::Analytics::Api
