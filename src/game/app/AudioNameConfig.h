#pragma once
#include <array>

namespace Vexbrook {

// What the application object hands the framework's sound layer at start-up: the mixer, and no
// clips (the game's own table is loaded by AudioManager in the background).
class AudioNameConfig {
public:
    // Mixers live with the sounds.
    static constexpr const char* AUDIO_MIXER = "sounds/AudioMixer";
    static constexpr std::array<const char*, 0> ALL_AUDIOS = {};
};

}  // namespace Vexbrook
