/*
 * Shows startColor on the image when played, then on each step sets the Lerp between startColor
 * and endColor at the blend value.
 */
#include "game/ui/AnimationUIFadeColor.h"

#include "engine/ui/Image.h"

namespace Vexbrook {

AnimationUIFadeColor::AnimationUIFadeColor(engine::Image* image)
    : AnimationUIBase(AnimationUITarget(image, AnimationUITarget::StopWhen::Gone)) {}

engine::Image* AnimationUIFadeColor::image() const {
    // The cast holds because the constructor takes an Image.
    return target().get<engine::Image>();
}

void AnimationUIFadeColor::ApplyStartValue() {
    image()->setColor(startColor);
}

void AnimationUIFadeColor::UpdateAnimationMethod(float value) {
    image()->setColor(engine::Color::Lerp(startColor, endColor, value));
}

}  // namespace Vexbrook
