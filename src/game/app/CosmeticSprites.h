#pragma once
#include <vector>
#include "engine/render/Sprite.h"
#include "game/core/GameEnums.h"

namespace Vexbrook {

// The pictures of the cosmetics: a block skin's sprites by block id, the backgrounds by index,
// and the currency icons of their prices. They come from the start-up catalogues, or straight
// from the assets when the scene was loaded without the loading scene (tools, tests).
class CosmeticSprites {
public:
    static constexpr const char* FORMAT_SKIN_BLOCKS = "SkinBlocks/block_skin_{0}";

    // Empty, with a log line, when the skin has no pictures.
    static std::vector<engine::SpritePtr> BlockSkin(int skin);
    // Empty, with a log line, when there are none.
    static std::vector<engine::SpritePtr> Backgrounds();
    static engine::SpritePtr ConsumeSprite(ConsumeType type);
};

}  // namespace Vexbrook
