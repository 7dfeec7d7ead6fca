#pragma once
#include <string>
#include "services/analytics/AnalyticsParams.h"

namespace services {

// The cloud service's analytics half: named events with a few parameters. Fire and forget.
class CloudAnalytics {
public:
    virtual ~CloudAnalytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& parameters) = 0;

    // The service of the running engine context.
    static CloudAnalytics& Instance();
};

}  // namespace services
