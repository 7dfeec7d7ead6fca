#pragma once
#include <cstdint>

namespace soundgen {

// A repeatable source of white noise and chance, so that every build makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // Uniform in [-1, 1].
    float Next();
    // Uniform in [0, 1).
    double Chance();
    // Uniform in [0, count).
    int Pick(int count);

private:
    uint32_t state_;
};

}  // namespace soundgen
