#pragma once
#include <string>
#include <vector>
#include "engine/render/Sprite.h"

namespace Vexbrook {

// Block skin 0, made by our own code: the rounded tile of the gameplay art tinted with each
// block's colour, with its value written across it. One sprite per block id.
class BlockSkinPainter {
public:
    // Empty (and a log line) when the tile art cannot be read.
    static std::vector<engine::SpritePtr> Paint(const std::vector<std::string>& values);

    static constexpr const char* TILE_ART = "gameplay/block_tile";
};

}  // namespace Vexbrook
