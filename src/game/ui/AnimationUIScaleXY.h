#pragma once
#include "game/ui/AnimationUIBase.h"

namespace Vexbrook {

// Squashes and stretches the node of a widget: x scale = v, y scale = 2 - v, z kept; stops
// once the node is gone or inactive.
class AnimationUIScaleXY : public AnimationUIBase {
public:
    explicit AnimationUIScaleXY(engine::Component* widget);

protected:
    void UpdateAnimationMethod(float value) override;
};

}  // namespace Vexbrook
