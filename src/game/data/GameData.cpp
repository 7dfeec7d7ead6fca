/*
 * Builds a run from the board's values and reports whether such a run can be put back on the grid.
 * FindFault walks the placed blocks, then the three single ids, and returns the first problem it
 * meets as text. GameDataModel runs it on each run it loads and drops one whose text is not empty.
 */
#include "game/data/GameData.h"

#include <fmt/format.h>
#include <set>
#include <utility>

namespace Vexbrook {
namespace {
// The board's grid and block table.
constexpr int kColumns = 5;
constexpr int kRows = 7;
constexpr int kBlockIds = 18;

bool IsBlockId(int id) {
    return id >= 0 && id < kBlockIds;
}
}  // namespace

// blockIdMark comes before nextId here, while the fields are declared the other way round; both
// are ints, so swapped arguments still compile.
GameData::GameData(int life, int score, std::vector<BlockData> listBlocksData, BlockData blockListener,
                   engine::Vec3 blocksAreaPosition, int blockIdMark, int nextId, bool isShowedPopupDouble,
                   bool isPreviewed, int pushCount)
    : Life(life),
      Score(score),
      ListBlocksData(std::move(listBlocksData)),
      BlockListener(blockListener),
      BlocksAreaPosition(blocksAreaPosition),
      NextId(nextId),
      BlockIdMark(blockIdMark),
      IsShowedPopupDouble(isShowedPopupDouble),
      IsPreviewed(isPreviewed),
      PushCount(pushCount) {}

std::string GameData::FindFault() const {
    std::set<std::pair<int, int>> cells;
    for (const BlockData& b : ListBlocksData) {
        if (b.X < 0 || b.X >= kColumns || b.Y < 0 || b.Y >= kRows)
            return fmt::format("a block lies outside the grid at {}-{}", b.X, b.Y);
        if (!IsBlockId(b.Id)) return fmt::format("block {}-{} has no block id {}", b.X, b.Y, b.Id);
        // The set refuses a second equal pair, which shows up as false in second.
        if (!cells.insert({b.X, b.Y}).second) return fmt::format("two blocks share cell {}-{}", b.X, b.Y);
    }
    if (!IsBlockId(BlockListener.Id))
        return fmt::format("the block in hand has no block id {}", BlockListener.Id);
    if (!IsBlockId(NextId)) return fmt::format("the next block has no block id {}", NextId);
    if (!IsBlockId(BlockIdMark)) return fmt::format("the block mark has no block id {}", BlockIdMark);
    return "";
}

}  // namespace Vexbrook
