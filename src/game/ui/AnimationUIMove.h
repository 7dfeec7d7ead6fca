#pragma once
#include "engine/math/Vec.h"
#include "game/ui/AnimationUIBase.h"

namespace Vexbrook {

// Moves the anchored position of a widget's rectangle; stops once it is gone or inactive.
class AnimationUIMove : public AnimationUIBase {
public:
    explicit AnimationUIMove(engine::Component* widget);

    engine::Vec2 startPosition;
    engine::Vec2 endPosition;

protected:
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;
};

}  // namespace Vexbrook
