#pragma once
#include <vector>
#include "Noise.h"
#include "TrackStyle.h"

namespace soundgen {

// A singable line over the chords: phrases of eight bars whose first motif comes back, strong
// beats on chord tones, steps between them, the last bar resting on the tonic.
class Melody {
public:
    struct Note {
        double beat;   // from the start of the phrase
        double beats;  // how long it sounds
        int degree;    // of the scale, 0 the tonic an octave above the key root
        float velocity;
    };

    // lowest and highest: the range in scale degrees; startBar: the phrase's first bar in the
    // chord progression.
    static std::vector<Note> Phrase(const TrackStyle& style, Noise& noise, int startBar, int lowest,
                                    int highest);

    // The MIDI note of a scale degree, 0 being the tonic an octave above the key root.
    static int MidiOf(const TrackStyle& style, int degree);

    static constexpr int kPhraseBars = 8;
};

}  // namespace soundgen
