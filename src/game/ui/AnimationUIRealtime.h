#pragma once
#include <functional>
#include "game/ui/AnimationUIProgress.h"

namespace Vexbrook {

// The base's timing without a curve: each step hands the raw progress of the pass to
// updateAction. Made for a widget (the owner), it stops once that widget is gone.
class AnimationUIRealtime : public AnimationUIProgress {
public:
    explicit AnimationUIRealtime(engine::Component* owner = nullptr);

    std::function<void(float)> updateAction;

    AnimationUIRealtime& onUpdate(std::function<void(float)> callback);
    AnimationUIRealtime& SetDuration(float duration);
    AnimationUIRealtime& SetDelay(float delay);
    AnimationUIRealtime& SetLoop(int loop);

protected:
    void ApplyProgress(float progress) override;
};

}  // namespace Vexbrook
