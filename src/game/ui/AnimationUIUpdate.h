#pragma once
#include <functional>
#include "game/ui/AnimationUIBase.h"

namespace Vexbrook {

// Hands each blend value to updateAction. It has no target of its own; when made for a widget
// (the owner), it stops once that widget is gone, so the callback never reaches a destroyed one.
class AnimationUIUpdate : public AnimationUIBase {
public:
    explicit AnimationUIUpdate(engine::Component* owner = nullptr);

    std::function<void(float)> updateAction;

protected:
    void UpdateAnimationMethod(float value) override;
};

}  // namespace Vexbrook
