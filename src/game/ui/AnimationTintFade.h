#pragma once
#include "engine/math/Vec.h"
#include "game/ui/AnimationUIBase.h"

namespace engine {
class Tintable;
}

namespace Vexbrook {

// Fades a tintable part's colour (a sprite renderer, an image), all four channels; the fades of
// each kind of part say when their target counts as lost.
class AnimationTintFade : public AnimationUIBase {
public:
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();

protected:
    AnimationTintFade(AnimationUITarget target, engine::Tintable* tint);
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;

private:
    engine::Tintable* tint;
};

}  // namespace Vexbrook
