#pragma once
#include "game/ui/AnimationUIProgress.h"
#include "game/ui/KeyframeCurve.h"

namespace Vexbrook {

// An animation of one property from a start to an end value: each step applies the curve's
// value at the pass's progress (the blend value) to the target.
class AnimationUIBase : public AnimationUIProgress {
public:
    KeyframeCurve curve;

    // Applies the curve's value at this progress at once, whether playing or not.
    void UpdateManual(float time);

protected:
    explicit AnimationUIBase(AnimationUITarget target = {});
    // Applies one blend value; start + (end - start) x value, not clamped, for the kinds that blend.
    virtual void UpdateAnimationMethod(float value) = 0;

private:
    void ApplyProgress(float progress) final;
};

}  // namespace Vexbrook
