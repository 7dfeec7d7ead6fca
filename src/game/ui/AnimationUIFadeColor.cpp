/*
 * Passes the image as both target and tint; hiding it does not interrupt the fade.
 */
#include "game/ui/AnimationUIFadeColor.h"

#include "engine/ui/Image.h"

namespace Vexbrook {

AnimationUIFadeColor::AnimationUIFadeColor(engine::Image* image)
    : AnimationTintFade(AnimationUITarget(image, AnimationUITarget::StopWhen::Gone), image) {}

}  // namespace Vexbrook
