#pragma once

namespace Vexbrook {

// One prize tier of a tournament: the first rank of the tier and what it pays.
struct TournamentPrize {
    int Position = 0;
    int Coin = 0;
    int Trophy = 0;
};

}  // namespace Vexbrook
