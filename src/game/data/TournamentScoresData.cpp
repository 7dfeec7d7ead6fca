/*
 * Requires exactly TournamentRound scores; neither their values nor LastEndTime are checked.
 */
#include "game/data/TournamentScoresData.h"

#include "game/data/Const.h"

namespace Vexbrook {

std::string TournamentScoresData::FindFault() const {
    return Scores.size() == size_t(Const::TournamentRound) ? "" : "\"Scores\" needs one score per round";
}

}  // namespace Vexbrook
