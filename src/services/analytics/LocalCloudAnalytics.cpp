/*
 * Passes cloud analytics events on to the running engine's AnalyticsJournal, which checks, writes
 * and remembers them; nothing is kept here between calls.
 */
#include "services/analytics/LocalCloudAnalytics.h"

#include "engine/core/Engine.h"
#include "services/analytics/AnalyticsJournal.h"

namespace services {

CloudAnalytics& CloudAnalytics::Instance() {
    return engine::Engine::Current().Single<LocalCloudAnalytics>();
}

void LocalCloudAnalytics::LogEvent(const std::string& name, const AnalyticsParams& parameters) {
    engine::Engine::Current().Single<AnalyticsJournal>().Append("cloud", name, parameters);
}

}  // namespace services
