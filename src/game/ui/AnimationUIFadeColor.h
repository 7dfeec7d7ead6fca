#pragma once
#include "game/ui/AnimationTintFade.h"

namespace engine {
class Image;
}

namespace Vexbrook {

// Fades an image's colour, all four channels. Only the image's destruction stops it: a hidden
// image still ends with the colour it was given.
class AnimationUIFadeColor : public AnimationTintFade {
public:
    explicit AnimationUIFadeColor(engine::Image* image);
};

}  // namespace Vexbrook
