#pragma once

namespace engine {

// Critically damped easing toward a moving target, the way scroll views settle: fast at first,
// never overshooting. velocity carries the state from one frame to the next.
class Damping {
public:
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = 1e30f);
};

}  // namespace engine
