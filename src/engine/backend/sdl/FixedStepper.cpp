/*
 * Banks elapsed time and pays it out in whole steps, keeping the fraction for the next call.
 */
#include "engine/backend/sdl/FixedStepper.h"

namespace engine {

int FixedStepper::Advance(double elapsedSeconds) {
    if (elapsedSeconds > 0) accumulated_ += elapsedSeconds;
    int steps = int(accumulated_ / step_);
    // Subtracted before the cap, so the excess is dropped: at 60 Hz, 0.11 s makes 6 steps due, 5
    // run and 0.01 s stays.
    accumulated_ -= steps * step_;
    if (steps > maxCatchUp_) steps = maxCatchUp_;
    return steps;
}

}  // namespace engine
