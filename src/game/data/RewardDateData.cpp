#include "game/data/RewardDateData.h"

#include "game/data/Const.h"
#include "game/data/GameDate.h"

namespace Vexbrook {

std::string RewardDateData::FindFault() const {
    if (!GameDate::FromTextDate(NextRewardDate)) return "\"NextRewardDate\" is not a text date";
    // 1 to 7 is the next reward's day; 8 once the seventh has been taken.
    return Day >= 1 && Day <= int(Const::ListDailyRewards.size()) + 1 ? "" : "\"Day\" is beyond 1 to 8";
}

}  // namespace Vexbrook
