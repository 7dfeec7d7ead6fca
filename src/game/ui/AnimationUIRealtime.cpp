/*
 * Forwards the progress of each step unchanged to updateAction, and wraps the timing setters so
 * that a chain of calls keeps this type and can still reach onUpdate.
 */
#include "game/ui/AnimationUIRealtime.h"

namespace Vexbrook {

AnimationUIRealtime::AnimationUIRealtime(engine::Component* owner)
    : AnimationUIProgress(AnimationUITarget::Owner(owner)) {}

AnimationUIRealtime& AnimationUIRealtime::onUpdate(std::function<void(float)> callback) {
    updateAction = std::move(callback);
    return *this;
}

AnimationUIRealtime& AnimationUIRealtime::SetDuration(float duration) {
    // The base setter returns the base type, which has no onUpdate.
    AnimationUIProgress::SetDuration(duration);
    return *this;
}

AnimationUIRealtime& AnimationUIRealtime::SetDelay(float delay) {
    AnimationUIProgress::SetDelay(delay);
    return *this;
}

AnimationUIRealtime& AnimationUIRealtime::SetLoop(int loop) {
    AnimationUIProgress::SetLoop(loop);
    return *this;
}

void AnimationUIRealtime::ApplyProgress(float progress) {
    if (updateAction) updateAction(progress);
}

}  // namespace Vexbrook
