/*
 * Turns progress into a blend value through the curve, linear until replaced, and hands it to the
 * subclass's apply method.
 */
#include "game/ui/AnimationUIBase.h"

#include "game/ui/PresetCurves.h"

namespace Vexbrook {

AnimationUIBase::AnimationUIBase(AnimationUITarget target)
    : AnimationUIProgress(target), curve(PresetCurves::Linear) {}

void AnimationUIBase::UpdateManual(float time) {
    // A manual call can come after the target has gone, and subclasses dereference it unchecked.
    if (!target().gone()) UpdateAnimationMethod(curve.Evaluate(time));
}

void AnimationUIBase::ApplyProgress(float progress) {
    UpdateAnimationMethod(curve.Evaluate(progress));
}

}  // namespace Vexbrook
