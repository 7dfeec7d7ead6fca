/*
 * Pure constants: six resource paths, gathered into one array for block skins and one for
 * backgrounds so that a loader can walk them.
 */
#pragma once
#include <array>

namespace Vexbrook {

// The sprite paths the application object loads into the framework's sprite catalogue at start-up.
class SpriteNameConfig {
public:
    static constexpr const char* SPRITE_BLOCK_SKIN0 = "SkinBlocks/block_skin_0";
    static constexpr const char* SPRITE_BLOCK_SKIN1 = "SkinBlocks/block_skin_1";
    static constexpr const char* SPRITE_BLOCK_SKIN2 = "SkinBlocks/block_skin_2";
    static constexpr const char* SPRITE_BLOCK_SKIN3 = "SkinBlocks/block_skin_3";
    static constexpr const char* SPRITE_BLOCK_SKIN4 = "SkinBlocks/block_skin_4";
    // The size is written out, so a further skin needs it raised as well as its entry added; a
    // size above the entry count would leave null pointers at the end.
    static constexpr std::array<const char*, 5> ALL_BLOCK_SKIN_SPRITES = {
        SPRITE_BLOCK_SKIN0, SPRITE_BLOCK_SKIN1, SPRITE_BLOCK_SKIN2, SPRITE_BLOCK_SKIN3, SPRITE_BLOCK_SKIN4};

    static constexpr const char* SPRITE_ALL_BACKGROUND = "Backgrounds";
    static constexpr std::array<const char*, 1> ALL_BACKGROUND_SPRITES = {SPRITE_ALL_BACKGROUND};
};

}  // namespace Vexbrook
