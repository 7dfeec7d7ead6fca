#pragma once
#include "engine/math/Vec.h"
#include "game/ui/AnimationUIBase.h"

namespace engine {
class Image;
}

namespace Vexbrook {

// Fades an image's colour, all four channels. Only the image's destruction stops it: a hidden
// image still ends with the colour it was given.
class AnimationUIFadeColor : public AnimationUIBase {
public:
    explicit AnimationUIFadeColor(engine::Image* image);

    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();

protected:
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;

private:
    engine::Image* image() const;
};

}  // namespace Vexbrook
