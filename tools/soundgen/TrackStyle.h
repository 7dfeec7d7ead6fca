#pragma once
#include <cstdint>
#include <vector>

namespace soundgen {

// What makes one music track itself: key, pace, harmony and band.
struct TrackStyle {
    enum class Voice { Marimba, EPiano, Pluck, Bell };
    enum class Backing { Arpeggio, Chords };
    enum class Drums { Shaker, Soft, Full };

    uint32_t seed;
    double bpm;
    int keyRoot;  // MIDI note of the key's tonic in the middle octave (60 is C4)
    bool minor;
    // One chord per bar, as degrees of the scale (0 the tonic), lowest first; the progression
    // repeats through the track.
    std::vector<std::vector<int>> chords;
    Voice lead;
    Backing backing;
    Drums drums;
    bool walkingBass;  // a bass note on every eighth instead of on beats one and three
    // Intro, theme, second theme, the theme again (0: left out), outro.
    std::vector<int> sectionBars;
};

}  // namespace soundgen
