#pragma once
#include <string>
#include <utility>
#include <vector>
#include "services/analytics/AnalyticsParams.h"

namespace Vexbrook {

// The game's one way to the game-analytics service. Fire and forget.
class AFTracking {
public:
    using KeyValue = std::pair<std::string, services::AnalyticsValue>;

    // The pairs become the event's property set in this order; a name given twice drops the event
    // with an error line.
    static void Sent(const std::string& eventName, const std::vector<KeyValue>& keyValues);
    // An event without properties ("g_logo").
    static void Sent(const std::string& eventName);
};

}  // namespace Vexbrook
