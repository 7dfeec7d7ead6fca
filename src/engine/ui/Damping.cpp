/*
 * Advances a critically damped spring by one time step, reading and updating the caller's
 * velocity.
 */
#include "engine/ui/Damping.h"

#include <algorithm>

namespace engine {

float Damping::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed) {
    // Leaves velocity alone and keeps the division by deltaTime below from meeting zero.
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x), good for the small steps of a frame.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits the distance that pulls: a maxSpeed of 100 with a smoothTime of 0.2 counts at most 20
    // units.
    float maxChange = maxSpeed * smoothTime;
    float change = std::clamp(current - target, -maxChange, maxChange);
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the target: going from 0 to 10, a result of 10.3 becomes 10 and
    // velocity 0.
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

}  // namespace engine
