/*
 * Hands one sprite renderer to the tint fade twice, as lifetime target and as tint.
 */
#include "game/ui/AnimationFadeColor.h"

#include "engine/render/SpriteRenderer.h"

namespace Vexbrook {

AnimationFadeColor::AnimationFadeColor(engine::SpriteRenderer* renderer)
    : AnimationTintFade(AnimationUITarget(renderer, AnimationUITarget::StopWhen::GoneOrInactive), renderer) {}

}  // namespace Vexbrook
