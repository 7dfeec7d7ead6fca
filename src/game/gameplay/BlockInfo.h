#pragma once
#include <string>
#include <vector>
#include "engine/render/Sprite.h"

namespace Vexbrook {

// One row of the block table: what a block id looks like, scores and pays.
struct BlockInfo {
    static constexpr int BlockCount = 18;
    static constexpr int LastId = BlockCount - 1;

    engine::SpritePtr Sprite;
    int Score = 0;
    std::string Value;
    int Coin = 0;

    void UpdateSkinSprite(engine::SpritePtr sprite) { Sprite = std::move(sprite); }

    // The 18 rows; Coin is 0 below initialIdReceiveCoin, then a running total growing by
    // initialCoinReward per id. Sprites are filled in by the skin.
    static std::vector<BlockInfo> BuildTable(int initialIdReceiveCoin, int initialCoinReward);
    // A score as blocks show it: decimal below 10000, else thousands of 1024 with "k" (16k).
    static std::string FormatScore(int score);
};

}  // namespace Vexbrook
