#pragma once
#include <string>
#include <vector>
#include "engine/math/Vec.h"
#include "game/core/GameEnums.h"

namespace Vexbrook {

// A stored classic or speed run, so it can be continued after a restart.
struct GameData {
    // One placed block: column, row, block id and item.
    struct BlockData {
        int X = 0;
        int Y = 0;
        int Id = 0;
        BlockType Type = BlockType::NONE;
        static void Fields(auto& self, auto& field) {
            field("X", self.X);
            field("Y", self.Y);
            field("Id", self.Id);
            field("Type", self.Type);
        }
    };

    int Life = 0;
    int Score = 0;
    std::vector<BlockData> ListBlocksData;
    BlockData BlockListener;  // the block in hand; its X and Y are 0
    engine::Vec3 BlocksAreaPosition;
    int NextId = 0;
    int BlockIdMark = 0;
    bool IsShowedPopupDouble = false;
    bool IsPreviewed = false;
    int PushCount = 0;

    GameData() = default;
    // The board save hands the fields over in this order, which is not the stored one.
    GameData(int life, int score, std::vector<BlockData> listBlocksData, BlockData blockListener,
             engine::Vec3 blocksAreaPosition, int blockIdMark, int nextId, bool isShowedPopupDouble,
             bool isPreviewed, int pushCount);

    static void Fields(auto& self, auto& field) {
        field("Life", self.Life);
        field("Score", self.Score);
        field("ListBlocksData", self.ListBlocksData);
        field("BlockListener", self.BlockListener);
        field("BlocksAreaPosition", self.BlocksAreaPosition);
        field("NextId", self.NextId);
        field("BlockIdMark", self.BlockIdMark);
        field("IsShowedPopupDouble", self.IsShowedPopupDouble);
        field("IsPreviewed", self.IsPreviewed);
        field("PushCount", self.PushCount);
    }
    // Why the board could not be rebuilt from this run (a block off the grid, two in one cell, an
    // id beyond the block table); empty when it can.
    std::string FindFault() const;
};

}  // namespace Vexbrook
