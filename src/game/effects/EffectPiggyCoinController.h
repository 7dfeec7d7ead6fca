#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Vexbrook {

// A collected piggy coin flying on a bent path to the footer's piggy bank.
class EffectPiggyCoinController : public engine::Component {
public:
    void SetUp(float itemScaleSpeed, engine::Vec3 targetPos, int effectCoinFrame);

private:
    engine::Routine Fly(engine::Vec3 targetPos, float h, int frames, float itemScaleSpeed);
};

}  // namespace Vexbrook
