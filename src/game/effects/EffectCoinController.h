#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class Animator;
}

namespace Vexbrook {

// A collected coin flying on a bent path to the header's coin counter, spinning as it goes.
class EffectCoinController : public engine::Component {
public:
    void Awake() override;
    void SetUp(float itemScaleSpeed, engine::Vec3 targetPos, int effectCoinFrame);

private:
    engine::Routine Fly(engine::Vec3 targetPos, float h, int frames, float itemScaleSpeed);

    engine::Animator* anim = nullptr;
};

}  // namespace Vexbrook
