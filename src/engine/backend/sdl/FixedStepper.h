#pragma once

namespace engine {

// Turns real elapsed time into fixed simulation steps (60 a second): the game counts motion in
// frames, so a fast display must not speed it up and a slow one must not slow it down. After a
// stall (a dragged window, a debugger) only maxCatchUp steps run and the rest is dropped.
class FixedStepper {
public:
    explicit FixedStepper(double step = 1.0 / 60.0, int maxCatchUp = 5)
        : step_(step), maxCatchUp_(maxCatchUp) {}

    // Steps due after this much more real time.
    int Advance(double elapsedSeconds);
    // Real time until the next step is due.
    double untilNextStep() const { return step_ - accumulated_; }

private:
    double step_;
    int maxCatchUp_;
    double accumulated_ = 0;
};

}  // namespace engine
