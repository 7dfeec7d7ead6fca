#pragma once
#include <string>
#include <vector>
#include "game/data/DailyQuest.h"

namespace Vexbrook {

// The day's quests in display order, and the day they belong to (a text date).
struct DailyQuestsData {
    std::string CurrentQuestDate;
    std::vector<DailyQuest> ListDailyQuests;
    static void Fields(auto& self, auto& field) {
        field("CurrentQuestDate", self.CurrentQuestDate);
        field("ListDailyQuests", self.ListDailyQuests);
    }
    std::string FindFault() const;
};

}  // namespace Vexbrook
