#pragma once
#include <vector>
#include "Signal.h"

namespace soundgen {

// A small room: parallel damped combs into a chain of all-passes (the classic Schroeder shape).
class Reverb {
public:
    // size 0..1 sets how long the room rings; wet is the share of the echo in the result.
    Reverb(double size, double wet);

    // The sound with its echo, longer by tailSeconds (faded out at the end).
    Signal Apply(const Signal& dry, double tailSeconds);
    // A loop's echo in place: the room has already heard the loop once, so its echo at the start
    // is the tail of its end and the seam does not show.
    void ApplyLoop(Signal& loop);

private:
    struct Line {
        std::vector<float> buffer;
        size_t at = 0;
        float memory = 0;  // the combs' damping
    };
    float Process(float x);

    std::vector<Line> combs_;
    std::vector<Line> allPasses_;
    float feedback_;
    float wet_;
};

}  // namespace soundgen
