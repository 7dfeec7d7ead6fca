/*
 * Accepts a quest list only if its date parses and each quest passes its own check; a list without
 * quests passes.
 */
#include "game/data/DailyQuestsData.h"

#include "game/data/GameDate.h"

namespace Vexbrook {

std::string DailyQuestsData::FindFault() const {
    if (!GameDate::FromTextDate(CurrentQuestDate)) return "\"CurrentQuestDate\" is not a text date";
    for (const DailyQuest& quest : ListDailyQuests)
        if (std::string fault = quest.FindFault(); !fault.empty()) return "a quest: " + fault;
    return "";
}

}  // namespace Vexbrook
