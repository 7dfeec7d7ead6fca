/*
 * Sets the local scale to startScale when played, then on each step to the Lerp between startScale
 * and endScale at the blend value.
 */
#include "game/ui/AnimationUIScale.h"

#include "engine/core/Node.h"

namespace Vexbrook {

AnimationUIScale::AnimationUIScale(engine::Component* widget)
    : AnimationUIBase(AnimationUITarget(widget, AnimationUITarget::StopWhen::GoneOrInactive)) {}

void AnimationUIScale::ApplyStartValue() {
    target().node()->setLocalScale(startScale);
}

void AnimationUIScale::UpdateAnimationMethod(float value) {
    target().node()->setLocalScale(engine::Vec3::Lerp(startScale, endScale, value));
}

}  // namespace Vexbrook
