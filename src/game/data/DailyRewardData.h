#pragma once
#include "game/core/GameEnums.h"

namespace Vexbrook {

// One day of the daily reward calendar.
struct DailyRewardData {
    RewardKey Key = RewardKey::COIN;
    int Number = 0;
};

}  // namespace Vexbrook
