/*
 * Reads the stored counts by mode and block id, with id 9 in column 0 and id 17 in column 8 of a
 * mode's row, and answers 0 where the row is too short.
 */
#include "game/meta/AchievementCounts.h"

#include <nlohmann/json.hpp>
#include "game/core/ClampToInt.h"
#include "game/data/AFConst.h"
#include "game/data/DataManager.h"

namespace Vexbrook {

int AchievementCounts::Count(GameMode mode, int blockId) {
    if (!IsDefined(mode) || blockId < FirstId) return 0;
    const std::vector<int>& row = DataManager::Instance().AchievementNumbers()[size_t(mode)];
    const size_t index = size_t(blockId - FirstId);
    return index < row.size() ? row[index] : 0;
}

int AchievementCounts::Shown(int blockId) {
    // Added in 64 bits, so two large counts cannot overflow int before ClampToInt sees the sum.
    return ClampToInt(int64_t(Count(GameMode::CLASSIC, blockId)) + Count(GameMode::SPEED, blockId));
}

nlohmann::json AchievementCounts::Dump() {
    nlohmann::json modes = nlohmann::json::object();
    for (int m = 0; m < EnumCount<GameMode>; ++m) {
        nlohmann::json counts = nlohmann::json::array();
        for (int id = FirstId; id <= LastId; ++id) counts.push_back(Count(GameMode(m), id));
        modes[AFConst::NameOf(GameMode(m))] = counts;
    }
    return modes;
}

}  // namespace Vexbrook
