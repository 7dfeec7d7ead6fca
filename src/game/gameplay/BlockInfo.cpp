/*
 * Builds the block table: scores double from 2 at id 0 to 262144 at id 17, which reads "256k".
 */
#include "game/gameplay/BlockInfo.h"

#include <fmt/format.h>

namespace Vexbrook {

std::vector<BlockInfo> BlockInfo::BuildTable(int initialIdReceiveCoin, int initialCoinReward) {
    std::vector<BlockInfo> table(BlockCount);
    int coin = 0;
    for (int id = 0; id < BlockCount; ++id) {
        BlockInfo& row = table[size_t(id)];
        row.Score = 1 << (id + 1);
        row.Value = FormatScore(row.Score);
        // With a first paying id of 6 and a reward of 5, ids 6 and 7 hold 5 and 10.
        if (id >= initialIdReceiveCoin) coin += initialCoinReward;
        row.Coin = coin;
    }
    return table;
}

std::string BlockInfo::FormatScore(int score) {
    if (score < 10000) return std::to_string(score);
    return fmt::format("{0}k", score / 1024);
}

}  // namespace Vexbrook
