#pragma once
#include <string>
#include "game/core/GameEnums.h"

namespace Vexbrook {

// One of the day's quests: its kind, its text, its progress (and the progress already shown to
// the player) and its coin reward. Complete when CompleteTimes reaches TotalTimes.
class DailyQuest {
public:
    DailyQuestKey Key = DailyQuestKey::GET_BLOCK_512;
    std::string Description;
    int PrevCompleteTimes = 0;
    int CompleteTimes = 0;
    int TotalTimes = 0;
    int Coin = 0;

    DailyQuest() = default;
    // A new quest of that kind: its target drawn from the game's generator, no progress.
    explicit DailyQuest(DailyQuestKey key);

    bool CheckDailyQuestDone() const { return CompleteTimes == TotalTimes; }
    // Counts one completion unless complete already. True only when this one completed it; one
    // that counted and still falls short saves the quest list.
    bool UpdateDailyQuestDone();
    // Catches the shown progress up with the real one (saving the list); false when it was.
    bool CheckCompleteTimes();

    static void Fields(auto& self, auto& field) {
        field("Key", self.Key);
        field("Description", self.Description);
        field("PrevCompleteTimes", self.PrevCompleteTimes);
        field("CompleteTimes", self.CompleteTimes);
        field("TotalTimes", self.TotalTimes);
        field("Coin", self.Coin);
    }
    std::string FindFault() const;
};

}  // namespace Vexbrook
