#pragma once
#include <nlohmann/json_fwd.hpp>
#include "game/core/GameEnums.h"

namespace Vexbrook {

// The player's high-block counts as the screens read them: per mode, and the classic and speed
// counts together as the achievement tiles show them (tournament counts are never shown).
class AchievementCounts {
public:
    static constexpr int FirstId = 9;  // 1024
    static constexpr int LastId = 17;  // 256K
    static constexpr int Size = LastId - FirstId + 1;

    // How many blocks of that id were made in the mode; 0 for an id not counted.
    static int Count(GameMode mode, int blockId);
    static int Shown(int blockId);
    // Every mode's counts, ids 9 to 17 in order, by mode name.
    static nlohmann::json Dump();
};

}  // namespace Vexbrook
