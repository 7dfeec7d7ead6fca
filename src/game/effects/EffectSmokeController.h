#pragma once
#include "game/effects/EffectController.h"

namespace Vexbrook {

// A puff of smoke where a block was.
class EffectSmokeController : public EffectController {
protected:
    void OnParticlesStopped() override;
};

}  // namespace Vexbrook
