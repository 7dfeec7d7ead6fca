#include "Noise.h"

namespace soundgen {

float Noise::Next() {
    return float(Chance() * 2 - 1);
}

double Noise::Chance() {
    // xorshift32: plenty for sound and cheap.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 4294967296.0;
}

int Noise::Pick(int count) {
    return count > 0 ? int(Chance() * count) : 0;
}

}  // namespace soundgen
