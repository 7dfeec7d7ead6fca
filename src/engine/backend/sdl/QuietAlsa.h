#pragma once

namespace engine {

// ALSA's library prints its own error lines (eight of them on a machine without a sound card)
// when SDL tries it for audio. The game says once that it runs silent; this keeps ALSA quiet.
class QuietAlsa {
public:
    // Silences ALSA's error printing for the process, if the library is there at all. Call it
    // before the audio device is opened.
    static void Silence();
};

}  // namespace engine
