#pragma once
// The analytics service: screen views, events, exceptions and social actions, and a session
// span. The handler forwards every call unchanged to one back end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Analytics::Api {

// The operations shared by the back ends and the handler. A null label is passed on as null.
class IAnalyticsCalls {
public:
    virtual ~IAnalyticsCalls() = default;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          const std::optional<std::string>& eventLabel, std::int64_t value) = 0;
    virtual void LogException(const std::string& exceptionDescription, bool isFatal) = 0;
    virtual void LogScreen(const std::string& title) = 0;
    virtual void LogSocial(const std::string& socialNetwork, const std::string& socialAction,
                           const std::string& socialTarget) = 0;
    virtual void StartSession() = 0;
    virtual void StopSession() = 0;
};

class IAnalyticsService : public IAnalyticsCalls {
public:
    static constexpr std::string_view FullName = "Orvane.Analytics.Api.IAnalyticsService";
};

class IAnalyticsHandler : public IAnalyticsCalls {};

// Accepts every call and sends nothing.
class NullAnalyticsService : public IAnalyticsService {
public:
    static constexpr std::string_view FullName = "Orvane.Analytics.Api.NullAnalyticsService";
    void LogEvent(const std::string&, const std::string&, const std::optional<std::string>&, std::int64_t) override {}
    void LogException(const std::string&, bool) override {}
    void LogScreen(const std::string&) override {}
    void LogSocial(const std::string&, const std::string&, const std::string&) override {}
    void StartSession() override {}
    void StopSession() override {}
};

// Forwards to its service. Constructing it also creates, in the current world, a scene object
// "AnalyticsBehaviourSession" whose component brackets the player's time with a session.
class AnalyticsHandler : public IAnalyticsHandler {
public:
    explicit AnalyticsHandler(std::shared_ptr<IAnalyticsService> analyticsService);

    const std::shared_ptr<IAnalyticsService>& AnalyticsService() const { return _analyticsService; }

    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  const std::optional<std::string>& eventLabel, std::int64_t value) override {
        _analyticsService->LogEvent(eventCategory, eventAction, eventLabel, value);
    }
    void LogException(const std::string& exceptionDescription, bool isFatal) override {
        _analyticsService->LogException(exceptionDescription, isFatal);
    }
    void LogScreen(const std::string& title) override { _analyticsService->LogScreen(title); }
    void LogSocial(const std::string& socialNetwork, const std::string& socialAction,
                   const std::string& socialTarget) override {
        _analyticsService->LogSocial(socialNetwork, socialAction, socialTarget);
    }
    void StartSession() override { _analyticsService->StartSession(); }
    void StopSession() override { _analyticsService->StopSession(); }

private:
    const std::shared_ptr<IAnalyticsService> _analyticsService;
};

}  // namespace Orvane::Analytics::Api

namespace Orvane::Analytics::Impl {

// The back end the bootstrap selects. It reports nowhere yet: like the null service, every call is
// accepted and dropped.
class GoogleAnalyticsService : public Api::NullAnalyticsService {
public:
    static constexpr std::string_view FullName = "Orvane.Analytics.Impl.GoogleAnalyticsService";
};

}  // namespace Orvane::Analytics::Impl
