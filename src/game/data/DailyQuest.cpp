/*
 * Builds a quest from the table row of its kind and moves its two counters forward.
 * UpdateDailyQuestDone raises CompleteTimes, and CheckCompleteTimes later brings PrevCompleteTimes
 * level with it, which keeps 0 <= PrevCompleteTimes <= CompleteTimes <= TotalTimes, the order
 * FindFault tests. Both save the list through DataManager, except on the completing step, where
 * DataManager::UpdateDailyQuest first moves the quest and then saves.
 */
#include "game/data/DailyQuest.h"

#include <fmt/format.h>
#include "game/core/ClampToInt.h"
#include "game/data/CommonUtils.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"

namespace Vexbrook {
namespace {
// Per kind: the target's draw (min and max, max excluded; a fixed target when max is 0), the
// bonus added to the base coins per completion, and the text.
struct QuestKind {
    int min, max, bonus;
    const char* description;
};

// Rows follow the order of DailyQuestKey, because the constructor uses the key as index. The
// assertion below checks their number, not their order.
constexpr QuestKind kKinds[] = {
    {7, 9, 0, Const::DESCRIPTION_GET_BLOCK_512},
    {5, 7, 10, Const::DESCRIPTION_GET_BLOCK_1024},
    {3, 5, 30, Const::DESCRIPTION_GET_BLOCK_2048},
    {2, 3, 90, Const::DESCRIPTION_GET_BLOCK_4096},
    {2, 0, 190, Const::DESCRIPTION_GET_BLOCK_8192},
    {6, 9, 0, Const::DESCRIPTION_GET_COMBO_NICE},
    {4, 6, 20, Const::DESCRIPTION_GET_COMBO_GREATE},
    {2, 3, 90, Const::DESCRIPTION_GET_COMBO_FASCINATING},
    {1, 3, 70, Const::DESCRIPTION_USE_PREVIEW_NEXT_BLOCK},
    {1, 3, 70, Const::DESCRIPTION_USE_SWAP_SKILL},
    {1, 3, 70, Const::DESCRIPTION_USE_HAMMER_SKILL},
    {1, 2, 120, Const::DESCRIPTION_WATCH_VIDEO},
    {1, 2, 120, Const::DESCRIPTION_PLAY_CLASSIC},
    {1, 2, 120, Const::DESCRIPTION_PLAY_SPEED},
};
static_assert(std::size(kKinds) == size_t(EnumCount<DailyQuestKey>));
}  // namespace

DailyQuest::DailyQuest(DailyQuestKey key) : Key(key) {
    const QuestKind& kind = kKinds[int(key)];
    TotalTimes = kind.max == 0 ? kind.min : CommonUtils::Random(kind.min, kind.max);
    // With a base of 10, for example, the row {5, 7, 10} drawn at 6 pays (10 + 10) * 6 = 120. The
    // arithmetic is 64-bit so that a large base is clamped instead of overflowing.
    Coin = ClampToInt((int64_t(GameConfig::CoinPerQuest()) + kind.bonus) * TotalTimes);
    Description = fmt::format(fmt::runtime(kind.description), TotalTimes);
}

bool DailyQuest::UpdateDailyQuestDone() {
    // Stopping here keeps CompleteTimes from passing TotalTimes, which the equality test for
    // completion relies on.
    if (CheckDailyQuestDone()) return false;
    ++CompleteTimes;
    if (CheckDailyQuestDone()) return true;
    DataManager::Instance().SaveDailyQuests();
    return false;
}

bool DailyQuest::CheckCompleteTimes() {
    if (PrevCompleteTimes >= CompleteTimes) return false;
    PrevCompleteTimes = CompleteTimes;
    DataManager::Instance().SaveDailyQuests();
    return true;
}

std::string DailyQuest::FindFault() const {
    if (!IsDefined(Key)) return fmt::format("no quest kind {}", int(Key));
    if (TotalTimes < 1) return "\"TotalTimes\" is below 1";
    if (CompleteTimes < 0 || CompleteTimes > TotalTimes)
        return "\"CompleteTimes\" is beyond 0 to \"TotalTimes\"";
    if (PrevCompleteTimes < 0 || PrevCompleteTimes > CompleteTimes)
        return "\"PrevCompleteTimes\" is beyond 0 to \"CompleteTimes\"";
    return "";
}

}  // namespace Vexbrook
