#pragma once

namespace Vexbrook {

// Names of the sprites the catalogue keeps from the settings atlas.
class SpriteName {
public:
    static constexpr const char* IC_2COINS = "icon 2coins";
    static constexpr const char* IC_SWAP = "icon swap";
    static constexpr const char* IC_HAMMER = "icon hammer";
    static constexpr const char* IC_SOUND_ON = "icon sound on";
    static constexpr const char* IC_SOUND_OFF = "icon sound off";
    static constexpr const char* IC_MUSIC_ON = "icon music on";
    static constexpr const char* IC_MUSIC_OFF = "icon music off";
};

}  // namespace Vexbrook
