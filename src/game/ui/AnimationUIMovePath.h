#pragma once
#include <vector>
#include "engine/math/Vec.h"
#include "game/ui/AnimationUIBase.h"

namespace Vexbrook {

// Moves the node of a widget along the Bezier curve of `paths` (world x and y; z kept); stops
// once the node is gone or inactive. Without points it leaves the node where it is.
class AnimationUIMovePath : public AnimationUIBase {
public:
    explicit AnimationUIMovePath(engine::Component* widget);

    std::vector<engine::Vec2> paths;

protected:
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;
};

}  // namespace Vexbrook
