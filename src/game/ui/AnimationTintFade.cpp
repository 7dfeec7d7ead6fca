/*
 * Play writes the start colour, and each step then overwrites it with a blend.
 */
#include "game/ui/AnimationTintFade.h"

#include "engine/render/RenderContext.h"

namespace Vexbrook {

// The tint is borrowed, so the target must track the same part's lifetime.
AnimationTintFade::AnimationTintFade(AnimationUITarget target, engine::Tintable* tint_)
    : AnimationUIBase(std::move(target)), tint(tint_) {}

void AnimationTintFade::ApplyStartValue() {
    tint->setColor(startColor);
}

void AnimationTintFade::UpdateAnimationMethod(float value) {
    tint->setColor(engine::Color::Lerp(startColor, endColor, value));
}

}  // namespace Vexbrook
