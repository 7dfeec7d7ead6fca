/*
 * Places the node at startPosition when played, then on each step at the point between
 * startPosition and endPosition that the blend value selects.
 */
#include "game/ui/AnimationUIMove.h"

#include "engine/core/Node.h"

namespace Vexbrook {

AnimationUIMove::AnimationUIMove(engine::Component* widget)
    : AnimationUIBase(AnimationUITarget(widget, AnimationUITarget::StopWhen::GoneOrInactive)) {}

void AnimationUIMove::ApplyStartValue() {
    target().node()->setAnchoredPosition(startPosition);
}

void AnimationUIMove::UpdateAnimationMethod(float value) {
    target().node()->setAnchoredPosition(engine::Vec2::Lerp(startPosition, endPosition, value));
}

}  // namespace Vexbrook
