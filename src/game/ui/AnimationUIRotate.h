#pragma once
#include "game/ui/AnimationUIBase.h"

namespace Vexbrook {

// Turns the node of a widget about z, from the rotation it has when played to endAngle
// (degrees); stops once the node is gone or inactive.
class AnimationUIRotate : public AnimationUIBase {
public:
    explicit AnimationUIRotate(engine::Component* widget);

    float endAngle = 0;

protected:
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;

private:
    float startAngle_ = 0;
};

}  // namespace Vexbrook
