#pragma once
#include <string>
#include "services/analytics/AnalyticsParams.h"

namespace services {

// The game-analytics service: events with an ordered property set. Fire and forget.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void SendEvent(const std::string& name, const AnalyticsParams& properties,
                           const std::string& applicationId) = 0;

    // The service of the running engine context.
    static GameAnalytics& Instance();
};

}  // namespace services
