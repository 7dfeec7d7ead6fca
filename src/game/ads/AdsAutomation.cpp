/*
 * Publishes the full-screen ad count as a dump field, looking the manager up afresh at each dump.
 */
#include "game/ads/AdsAutomation.h"

#include "engine/automation/Automation.h"
#include "game/ads/AdServiceManager.h"

namespace Vexbrook {

void RegisterAdsAutomation() {
    engine::Automation::AddDumpField("adCounter", [] {
        const auto* manager = KeshCore::AdServiceManager::Instance();
        return nlohmann::json(manager ? manager->AdCounter() : 0);
    });
}

}  // namespace Vexbrook
