#pragma once
#include "game/ui/AnimationUIUpdate.h"

namespace Vexbrook {

// Hands start + (end - start) x blend value to updateAction: a number counted along a curve.
class AnimationUIFloat : public AnimationUIUpdate {
public:
    using AnimationUIUpdate::AnimationUIUpdate;

    float startValue = 0;
    float endValue = 1;

    AnimationUIFloat& SetDelay(float delay);
    AnimationUIFloat& onUpdate(std::function<void(float)> callback);
    AnimationUIFloat& onComplete(std::function<void()> callback);
    // Stops, takes the three values and plays from the start.
    void Restart(float startValue, float endValue, float duration);

protected:
    void UpdateAnimationMethod(float value) override;
};

}  // namespace Vexbrook
