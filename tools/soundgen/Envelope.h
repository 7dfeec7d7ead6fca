#pragma once

namespace soundgen {

// Loudness over a note's life, t in seconds from its start.
class Envelope {
public:
    // A struck sound: a short rise, then an exponential fall with this time constant.
    static double Strike(double t, double attack, double decay);
    // A held sound: rise, fall to the sustain level, hold until length, then release.
    static double Held(double t, double length, double attack, double decay, double sustain, double release);
};

}  // namespace soundgen
