#pragma once

namespace soundgen {

// A two-pole filter (the usual audio-cookbook biquad) whose corner can move while it runs.
class Filter {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Filter(Kind kind, double hz, double q = 0.707);
    void Tune(double hz);
    float Process(float x);

private:
    Kind kind_;
    double q_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundgen
