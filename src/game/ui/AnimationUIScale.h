#pragma once
#include "engine/math/Vec.h"
#include "game/ui/AnimationUIBase.h"

namespace Vexbrook {

// Scales the node of a widget (any component of it); stops once the node is gone or inactive.
class AnimationUIScale : public AnimationUIBase {
public:
    explicit AnimationUIScale(engine::Component* widget);

    engine::Vec3 startScale = engine::Vec3::One();
    engine::Vec3 endScale = engine::Vec3::One();

protected:
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;
};

}  // namespace Vexbrook
