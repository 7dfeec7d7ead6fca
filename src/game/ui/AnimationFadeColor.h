#pragma once
#include "engine/math/Vec.h"
#include "game/ui/AnimationUIBase.h"

namespace engine {
class SpriteRenderer;
}

namespace Vexbrook {

// Fades a sprite renderer's colour, all four channels; stops once it is gone or inactive.
class AnimationFadeColor : public AnimationUIBase {
public:
    explicit AnimationFadeColor(engine::SpriteRenderer* renderer);

    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();

protected:
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;

private:
    engine::SpriteRenderer* renderer() const;
};

}  // namespace Vexbrook
