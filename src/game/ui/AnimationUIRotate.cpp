#include "game/ui/AnimationUIRotate.h"

#include <cmath>
#include "engine/core/Node.h"

namespace Vexbrook {

AnimationUIRotate::AnimationUIRotate(engine::Component* widget)
    : AnimationUIBase(AnimationUITarget(widget, AnimationUITarget::StopWhen::GoneOrInactive)) {}

void AnimationUIRotate::ApplyStartValue() {
    // Read back as Euler angles are, in 0..360: a node at -90 turns to 0 through 270 degrees.
    float angle = std::fmod(target().node()->rotation(), 360.f);
    startAngle_ = angle < 0 ? angle + 360 : angle;
}

void AnimationUIRotate::UpdateAnimationMethod(float value) {
    target().node()->setRotation(startAngle_ + (endAngle - startAngle_) * value);
}

}  // namespace Vexbrook
