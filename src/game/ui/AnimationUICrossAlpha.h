#pragma once
#include "game/ui/AnimationUIBase.h"

namespace engine {
class CanvasGroup;
}

namespace Vexbrook {

// Fades a canvas group's alpha; stops once the group is gone or inactive.
class AnimationUICrossAlpha : public AnimationUIBase {
public:
    explicit AnimationUICrossAlpha(engine::CanvasGroup* group);

    float startAlpha = 0;
    float endAlpha = 1;

protected:
    void ApplyStartValue() override;
    void UpdateAnimationMethod(float value) override;

private:
    engine::CanvasGroup* group() const;
};

}  // namespace Vexbrook
