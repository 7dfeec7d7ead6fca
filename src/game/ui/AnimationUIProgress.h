#pragma once
#include <functional>
#include <memory>
#include "game/ui/AnimationUITarget.h"

namespace Vexbrook {

// The timing every animation shares: a delay, passes of one duration each, a loop count and a
// completion callback, stepped once a frame by AnimationUIManager while playing. Progress runs
// from -delay (delay in units of the duration) through 0..1 for each pass.
//
// Animations are made with std::make_shared (the DO... operations do that): a playing animation
// is held by the driver, so a caller may let go of it and it still plays to its end.
class AnimationUIProgress : public std::enable_shared_from_this<AnimationUIProgress> {
public:
    virtual ~AnimationUIProgress() = default;
    AnimationUIProgress(const AnimationUIProgress&) = delete;
    AnimationUIProgress& operator=(const AnimationUIProgress&) = delete;

    std::function<void()> completeAction;

    bool IsPlaying() const { return !isCompleted_; }
    bool isCompleted() const { return isCompleted_; }
    float elapsedTime() const { return elapsedTime_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loop() const { return loop_; }

    // Seconds for one pass.
    AnimationUIProgress& SetDuration(float duration);
    // Waiting time before the first pass, in units of the duration.
    AnimationUIProgress& SetDelay(float delay);
    // Extra passes: 0 one pass, n n + 1 passes, negative endless.
    AnimationUIProgress& SetLoop(int loop);
    AnimationUIProgress& onComplete(std::function<void()> callback);

    // Sets the start value on the target and plays from the start of the delay (again, if it
    // was playing). A target already gone leaves it idle, with a log line.
    void Play();
    // Ends at once; the completion callback is not run.
    void Stop();

protected:
    explicit AnimationUIProgress(AnimationUITarget target = {});
    // One pass's progress, not clamped (the last step of a pass goes a little past 1).
    virtual void ApplyProgress(float progress) = 0;
    virtual void ApplyStartValue() {}
    const AnimationUITarget& target() const { return target_; }

private:
    void Step(float deltaTime);
    void EndPass();

    AnimationUITarget target_;
    float elapsedTime_ = 0;
    float duration_ = 0;
    float delay_ = 0;
    int loop_ = 0;
    bool isCompleted_ = true;
    // Counts plays, so that a completion callback that plays the animation again is not undone.
    int plays_ = 0;
};

}  // namespace Vexbrook
