#include "game/data/AFTracking.h"

#include "services/analytics/GameAnalytics.h"

namespace Vexbrook {
namespace {
// The service's default project: the game sets no application id of its own.
const std::string kApplicationId;
}  // namespace

void AFTracking::Sent(const std::string& eventName, const std::vector<KeyValue>& keyValues) {
    services::GameAnalytics::Instance().SendEvent(eventName, keyValues, kApplicationId);
}

void AFTracking::Sent(const std::string& eventName) {
    services::GameAnalytics::Instance().SendEvent(eventName, {}, kApplicationId);
}

}  // namespace Vexbrook
