#pragma once
#include <functional>
#include <span>
#include <vector>
#include "Noise.h"
#include "Signal.h"

namespace soundgen {

// The voices every sound and track is played with. Each returns one note, its loudness around 1.
class Instruments {
public:
    using Curve = std::function<double(double)>;  // a value over seconds from the note's start

    struct Partial {
        double ratio;  // of the fundamental
        double level;
        double decay;  // seconds for the partial to fall by e (struck voices)
    };

    static double Hz(double midiNote);

    // A tone whose pitch and loudness follow curves; phase runs on, so glides are smooth.
    static Signal Sweep(double seconds, const Curve& hz, const Curve& level,
                        std::span<const Partial> partials);
    // Struck: bell-like partials, each dying away at its own rate.
    static Signal Struck(double hz, double seconds, std::span<const Partial> partials);
    static Signal Bell(double hz, double seconds);
    static Signal Marimba(double hz, double seconds);
    // A soft electric piano (two-operator FM) held for length seconds.
    static Signal EPiano(double hz, double length);
    // A plucked string (Karplus-Strong).
    static Signal Pluck(double hz, double seconds, Noise& noise, double brightness = 0.5);
    // Warm detuned strings for a chord held for length seconds, slow to come and go.
    static Signal Pad(std::span<const double> hz, double length);
    static Signal Bass(double hz, double length);
    static Signal Kick(double punch = 1);
    static Signal Hat(Noise& noise, double decay);
    static Signal Rim(Noise& noise);
    // Noise through a band whose centre follows a curve: wind, whooshes, shimmer.
    static Signal Breath(double seconds, const Curve& centreHz, const Curve& level, Noise& noise,
                         double q = 2);
};

}  // namespace soundgen
