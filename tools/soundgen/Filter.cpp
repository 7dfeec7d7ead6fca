/*
 * Filters one sample at a time, carrying the last two inputs and outputs between calls, so each
 * stream needs its own Filter.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include "Signal.h"

namespace soundgen {

Filter::Filter(Kind kind, double hz, double q) : kind_(kind), q_(q) {
    Tune(hz);
}

void Filter::Tune(double hz) {
    // Keeps the corner above zero and below half the sample rate, where the formulas hold.
    double w = 2 * std::numbers::pi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2 * q_), c = std::cos(w), a0 = 1 + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1 - c) / 2, b1_ = 1 - c, b2_ = (1 - c) / 2;
            break;
        case Kind::HighPass:
            b0_ = (1 + c) / 2, b1_ = -(1 + c), b2_ = (1 + c) / 2;
            break;
        case Kind::BandPass:
            b0_ = alpha, b1_ = 0, b2_ = -alpha;
            break;
    }
    // Only coefficients change here; the kept samples stay, so retuning mid-sound doesn't restart
    // the filter.
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

float Filter::Process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return float(y);
}

}  // namespace soundgen
