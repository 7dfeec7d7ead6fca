/*
 * Registers what the automation driver can read and wait for on the daily screens.
 */
#include "game/popup/DailyAutomation.h"

#include <nlohmann/json.hpp>
#include "engine/automation/Automation.h"
#include "game/meta/AchievementCounts.h"
#include "game/popup/PopupDailyQuest.h"
#include "game/popup/PopupManager.h"

namespace Vexbrook {

void RegisterDailyAutomation() {
    engine::Automation::AddDumpField("achievements", [] { return AchievementCounts::Dump(); });
    engine::Automation::AddBusyProbe("daily quest bar", [] {
        // Looked up afresh on every probe, because popups belong to a scene; without a manager or
        // a quest popup the probe reports not busy.
        PopupManager* m = PopupManager::Active();
        auto* quests = m && m->HasPopup(PopupKey::DAILY_QUEST)
                           ? m->GetPopup<PopupDailyQuest>(PopupKey::DAILY_QUEST)
                           : nullptr;
        return quests && quests->BarsRunning();
    });
}

}  // namespace Vexbrook
