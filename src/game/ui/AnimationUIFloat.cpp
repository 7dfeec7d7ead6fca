/*
 * Maps a blend value onto the range startValue to endValue and passes the result to updateAction;
 * the setters return this type so that calls can be chained.
 */
#include "game/ui/AnimationUIFloat.h"

namespace Vexbrook {

AnimationUIFloat& AnimationUIFloat::SetDelay(float delay) {
    AnimationUIUpdate::SetDelay(delay);
    return *this;
}

AnimationUIFloat& AnimationUIFloat::onUpdate(std::function<void(float)> callback) {
    updateAction = std::move(callback);
    return *this;
}

AnimationUIFloat& AnimationUIFloat::onComplete(std::function<void()> callback) {
    AnimationUIUpdate::onComplete(std::move(callback));
    return *this;
}

void AnimationUIFloat::Restart(float start, float end, float duration) {
    // Ends a run in progress without its completion callback.
    Stop();
    startValue = start;
    endValue = end;
    SetDuration(duration);
    Play();
}

void AnimationUIFloat::UpdateAnimationMethod(float value) {
    // From 10 to 20, a value of 0.25 gives 12.5.
    if (updateAction) updateAction(startValue + (endValue - startValue) * value);
}

}  // namespace Vexbrook
