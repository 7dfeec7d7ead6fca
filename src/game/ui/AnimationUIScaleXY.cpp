/*
 * Uses the blend value itself as the x scale, without start or end fields, and keeps the sum of x
 * and y at 2.
 */
#include "game/ui/AnimationUIScaleXY.h"

#include "engine/core/Node.h"

namespace Vexbrook {

AnimationUIScaleXY::AnimationUIScaleXY(engine::Component* widget)
    : AnimationUIBase(AnimationUITarget(widget, AnimationUITarget::StopWhen::GoneOrInactive)) {}

void AnimationUIScaleXY::UpdateAnimationMethod(float value) {
    engine::Node* node = target().node();
    // A value of 1.2 gives x 1.2 and y 0.8.
    node->setLocalScale({value, 2 - value, node->localScale().z});
}

}  // namespace Vexbrook
