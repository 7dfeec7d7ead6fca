#include "services/analytics/LocalGameAnalytics.h"

#include "engine/core/Engine.h"
#include "services/analytics/AnalyticsJournal.h"

namespace services {

GameAnalytics& GameAnalytics::Instance() {
    return engine::Engine::Current().Single<LocalGameAnalytics>();
}

// The application id selects a project on the real service; the journal has only one.
void LocalGameAnalytics::SendEvent(const std::string& name, const AnalyticsParams& properties,
                                   const std::string& /*applicationId*/) {
    engine::Engine::Current().Single<AnalyticsJournal>().Append("game", name, properties);
}

}  // namespace services
