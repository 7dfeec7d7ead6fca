/*
 * Computes loudness from time alone, with no state, so samples may be asked for in any order;
 * times before the start give 0.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double Envelope::Strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Envelope::Held(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    auto before = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < length) return before(t);
    // Release falls linearly from the level reached at length, so a note shorter than its attack
    // doesn't jump.
    return before(length) * std::max(0.0, 1 - (t - length) / release);
}

}  // namespace soundgen
