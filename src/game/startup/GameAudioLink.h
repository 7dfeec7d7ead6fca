#pragma once

namespace Vexbrook {

class GameManager;

// Connects the playing scene's game manager to the game's audio and to the device: the sound
// names it plays go to AudioManager's operations ("gameplay-music" starts the rotation on the
// game manager, "collect<N>" is the merge sound of combo N), the stored switches set the mixer,
// vibration goes to the device, and every button wired with sound clicks.
class GameAudioLink {
public:
    static void Attach(GameManager& game);
};

}  // namespace Vexbrook
