#pragma once
#include <vector>
#include "Noise.h"
#include "Signal.h"
#include "TrackStyle.h"

namespace soundgen {

// One looping gameplay track: the band plays the style's sections, and the loop's end rings on
// into its start, so it repeats without a seam.
class MusicTrack {
public:
    explicit MusicTrack(const TrackStyle& style);
    Signal Render();

    static const TrackStyle kStyles[4];

private:
    double Seconds(double beats) const { return beats * 60 / style_.bpm; }
    // The bar's chord, voiced from the MIDI note lowest up.
    std::vector<double> ChordHz(int bar, int lowest) const;
    void PlayPad(Signal& loop, int bar);
    void PlayBacking(Signal& loop, int bar, float level);
    void PlayBass(Signal& loop, int bar);
    void PlayDrums(Signal& loop, int bar, bool full);
    void PlayPhrase(Signal& loop, int startBar, int lowest, int highest, bool doubled);
    Signal LeadNote(int midi, double beats, float velocity);

    const TrackStyle& style_;
    Noise noise_;
};

}  // namespace soundgen
