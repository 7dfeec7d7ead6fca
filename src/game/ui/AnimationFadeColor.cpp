/*
 * Blends a sprite renderer's colour between two values. The methods dereference the renderer
 * unchecked, so they rely on the base not calling them once the target is gone.
 */
#include "game/ui/AnimationFadeColor.h"

#include "engine/render/SpriteRenderer.h"

namespace Vexbrook {

AnimationFadeColor::AnimationFadeColor(engine::SpriteRenderer* renderer)
    : AnimationUIBase(AnimationUITarget(renderer, AnimationUITarget::StopWhen::GoneOrInactive)) {}

engine::SpriteRenderer* AnimationFadeColor::renderer() const {
    return target().get<engine::SpriteRenderer>();
}

void AnimationFadeColor::ApplyStartValue() {
    renderer()->setColor(startColor);
}

void AnimationFadeColor::UpdateAnimationMethod(float value) {
    renderer()->setColor(engine::Color::Lerp(startColor, endColor, value));
}

}  // namespace Vexbrook
