/*
 * Blends a canvas group's alpha between two values, fetching the group from the stored target at
 * each step.
 */
#include "game/ui/AnimationUICrossAlpha.h"

#include "engine/ui/CanvasGroup.h"

namespace Vexbrook {

AnimationUICrossAlpha::AnimationUICrossAlpha(engine::CanvasGroup* group)
    : AnimationUIBase(AnimationUITarget(group, AnimationUITarget::StopWhen::GoneOrInactive)) {}

engine::CanvasGroup* AnimationUICrossAlpha::group() const {
    return target().get<engine::CanvasGroup>();
}

void AnimationUICrossAlpha::ApplyStartValue() {
    group()->alpha = startAlpha;
}

void AnimationUICrossAlpha::UpdateAnimationMethod(float value) {
    // From 1 to 0, a value of 0.25 gives 0.75; a curve value of 1.2 overshoots to -0.2.
    group()->alpha = startAlpha + (endAlpha - startAlpha) * value;
}

}  // namespace Vexbrook
