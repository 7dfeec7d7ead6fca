#pragma once
#include "game/ui/AnimationTintFade.h"

namespace engine {
class SpriteRenderer;
}

namespace Vexbrook {

// Fades a sprite renderer's colour, all four channels; stops once it is gone or inactive.
class AnimationFadeColor : public AnimationTintFade {
public:
    explicit AnimationFadeColor(engine::SpriteRenderer* renderer);
};

}  // namespace Vexbrook
