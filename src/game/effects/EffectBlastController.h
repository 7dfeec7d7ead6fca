#pragma once
#include "game/effects/EffectController.h"

namespace Vexbrook {

// The burst of a blast of 256K blocks; its end is the end of the blast for the board.
class EffectBlastController : public EffectController {
protected:
    void OnParticlesStopped() override;
};

}  // namespace Vexbrook
