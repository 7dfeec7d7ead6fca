/*
 * Forwards each blend value unchanged to updateAction, and does nothing while that is empty.
 */
#include "game/ui/AnimationUIUpdate.h"

namespace Vexbrook {

AnimationUIUpdate::AnimationUIUpdate(engine::Component* owner)
    : AnimationUIBase(AnimationUITarget::Owner(owner)) {}

void AnimationUIUpdate::UpdateAnimationMethod(float value) {
    if (updateAction) updateAction(value);
}

}  // namespace Vexbrook
