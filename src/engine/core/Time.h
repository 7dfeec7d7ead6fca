#pragma once

namespace engine {

// Frame time. The simulation steps at a fixed 60 frames a second whatever the display does.
struct Time {
    static constexpr double kStep = 1.0 / 60.0;

    int frameCount = 0;           // frames stepped so far
    double time = 0;              // scaled seconds since the context started
    double unscaledTime = 0;      // unscaled seconds since the context started
    float deltaTime = 0;          // scaled length of the current frame
    float unscaledDeltaTime = 0;  // unscaled length of the current frame
    float timeScale = 1;

    void Advance() {
        ++frameCount;
        unscaledDeltaTime = float(kStep);
        deltaTime = float(kStep * timeScale);
        unscaledTime += kStep;
        time += kStep * timeScale;
    }
};

}  // namespace engine
