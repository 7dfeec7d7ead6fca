#pragma once
#include "services/analytics/CloudAnalytics.h"

namespace services {

// The cloud-analytics stand-in: every event goes to the analytics journal as service "cloud".
class LocalCloudAnalytics : public CloudAnalytics {
public:
    void LogEvent(const std::string& name, const AnalyticsParams& parameters) override;
};

}  // namespace services
