/*
 * Accepts a piggy record only when GameDate can read its ExpiredDate; Coin goes unchecked.
 */
#include "game/data/PiggyData.h"

#include "game/data/GameDate.h"

namespace Vexbrook {

std::string PiggyData::FindFault() const {
    return GameDate::FromTickDate(ExpiredDate) ? "" : "\"ExpiredDate\" is not a tick date";
}

}  // namespace Vexbrook
