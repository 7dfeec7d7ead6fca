/*
 * Registers the driver command that prints what the shared analytics journal returns from
 * TakeSent; a call with arguments ends at the check and takes nothing.
 */
#include "game/data/AFTrackingAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "services/analytics/AnalyticsJournal.h"

namespace Vexbrook {

void RegisterAnalyticsAutomation() {
    engine::Automation::RegisterCommand("events", [](engine::CommandContext& ctx) {
        if (!ctx.ExpectArgs(0, 0)) return;
        ctx.Print(engine::Engine::Current().Single<services::AnalyticsJournal>().TakeSent());
    });
}

}  // namespace Vexbrook
