#pragma once
#include "services/analytics/GameAnalytics.h"

namespace services {

// The game-analytics stand-in: every event goes to the analytics journal as service "game".
class LocalGameAnalytics : public GameAnalytics {
public:
    void SendEvent(const std::string& name, const AnalyticsParams& properties,
                   const std::string& applicationId) override;
};

}  // namespace services
